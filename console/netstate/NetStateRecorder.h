#pragma once
// NetState.idx as the console keeps it while line states pour in: a state is
// held in memory the moment it is recorded (every read sees it from then on),
// and the file is rewritten at most once per FlushDelayMs, in one atomic
// replace holding every state recorded until then, on the writer's thread. A
// console killed in a flood so loses at most the states of the last
// FlushDelayMs and the write after it, instead of spending the flood
// rewriting the whole file per state.
#include "console/netstate/NetStateFile.h"
#include "console/netstate/NetStateWriter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

namespace pultora {

class NetStateRecorder {
public:
    static constexpr int FlushDelayMs = 250;
    // Monotonic milliseconds: when the first state held came and when it is due.
    using Clock = std::function<qint64()>;

    // clock empty: the steady clock.
    explicit NetStateRecorder(QString path, Clock clock = {});
    // Writes what is still held.
    ~NetStateRecorder();
    NetStateRecorder(const NetStateRecorder&) = delete;
    NetStateRecorder& operator=(const NetStateRecorder&) = delete;

    const QString& path() const { return m_file.path(); }

    // The state of a number as decimal text: the one held, else the file's
    // value (at most 254 bytes); empty when none.
    QByteArray read(const QByteArray& number) const;
    // Holds the state and makes sure a write follows within FlushDelayMs;
    // false, holding nothing, when the number cannot be a key of the file
    // (a line break or "=" in it, "[" or ";" at its start).
    bool record(const QByteArray& number, int state);
    // Many states; false when any of them cannot be a key (the others are held).
    bool record(const QList<QPair<QByteArray, int>>& states);

    // Waits for the write under way, then writes every state held in one
    // replace of the file on this thread; false, holding them still (the
    // next state recorded brings the next attempt), when the file cannot be
    // written.
    bool flush();
    // What the timer runs: once the oldest state held has waited
    // FlushDelayMs (and no write is under way), every state held goes to the
    // writer's thread; else the timer is set for the time left.
    void flushWhenDue();

    // The states neither in the file nor being written, in the order they
    // were first recorded.
    const QList<QPair<QByteArray, int>>& held() const { return m_held.states; }
    // A write under way (or done and not yet taken note of).
    bool writing() const { return !m_writing.states.isEmpty(); }

private:
    struct States {
        QList<QPair<QByteArray, int>> states;
        QHash<QByteArray, qsizetype> at; // folded key -> its place in states
        void set(const QByteArray& number, int state);
        std::optional<int> find(const QByteArray& number) const;
        void clear();
    };
    static QByteArray keyOf(const QByteArray& number);
    // Takes note of a finished write: written states leave memory, states
    // whose write failed are held again (under any later state of theirs).
    void settle();

    // Destroyed in the reverse order: the writer's thread ends before the
    // receiver of its notes and the file it writes go.
    NetStateFile m_file;
    QObject m_notes;
    NetStateWriter m_writer{m_file};
    Clock m_clock;
    States m_held;
    States m_writing;
    qint64 m_heldSince = 0;
    QTimer m_timer;
};

} // namespace pultora
