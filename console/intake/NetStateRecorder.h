#pragma once
// NetState.idx as the console keeps it while line states pour in: a state is
// held in memory the moment it is recorded (every read sees it from then on),
// and the file is rewritten at most once per FlushDelayMs, in one atomic
// replace holding every state recorded until then. A console killed in a
// flood so loses at most the states of the last FlushDelayMs and the write
// after it, instead of spending the flood rewriting the whole file per state.
#include "console/intake/NetStateFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTimer>
#include <functional>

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

    // Writes every state held in one replace of the file; false, holding them
    // still (the next state recorded brings the next attempt), when the file
    // cannot be written.
    bool flush();
    // What the timer runs: the write once the oldest state held has waited
    // FlushDelayMs, else the timer set for the time left.
    void flushWhenDue();

    // The states not yet in the file, in the order they were first recorded.
    const QList<QPair<QByteArray, int>>& held() const { return m_held; }

private:
    static QByteArray keyOf(const QByteArray& number);

    NetStateFile m_file;
    Clock m_clock;
    QList<QPair<QByteArray, int>> m_held;
    QHash<QByteArray, qsizetype> m_heldAt; // folded key -> its place in m_held
    qint64 m_heldSince = 0;
    QTimer m_timer;
};

} // namespace pultora
