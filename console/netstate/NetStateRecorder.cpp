/*
 * Collects line states in memory and writes them to the file in batches, so that a flood of
 * reports does not cost a rewrite each. record puts a state into m_held and starts the timer;
 * flushWhenDue moves the batch to m_writing and hands it to the background writer, and settle
 * clears it or takes it back once the write has ended. read looks through the same stages, so
 * callers see a state before it reaches the disk. flush does the rest synchronously, also on
 * destruction.
 */
#include "console/netstate/NetStateRecorder.h"

#include "platform/ini/IniDocument.h"
#include "platform/ini/IniNames.h"

#include <chrono>

namespace pultora {

// The index maps the folded key to a position in the list, so "12a" and " 12A " share one entry:
// the first spelling stays and the latest state wins.
void NetStateRecorder::States::set(const QByteArray& number, int state)
{
    const QByteArray key = keyOf(number);
    if (const auto it = at.constFind(key); it != at.cend()) {
        states[*it].second = state;
        return;
    }
    at.insert(key, states.size());
    states.append({number, state});
}

std::optional<int> NetStateRecorder::States::find(const QByteArray& number) const
{
    if (const auto it = at.constFind(keyOf(number)); it != at.cend())
        return states.at(*it).second;
    return std::nullopt;
}

void NetStateRecorder::States::clear()
{
    states.clear();
    at.clear();
}

NetStateRecorder::NetStateRecorder(QString path, Clock clock)
    : m_file(std::move(path)), m_clock(std::move(clock))
{
    // A steady clock is the default, so setting the system time does not disturb the delay.
    if (!m_clock) {
        m_clock = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    }
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { flushWhenDue(); });
}

NetStateRecorder::~NetStateRecorder()
{
    flush();
}

QByteArray NetStateRecorder::keyOf(const QByteArray& number)
{
    // The file's keys compare trimmed and without regard to case.
    return ini::foldName(ini::trimBlanks(number));
}

QByteArray NetStateRecorder::read(const QByteArray& number) const
{
    if (number.isEmpty())
        return {};
    // Newest first: held states override those being written, and both override the file.
    if (const std::optional<int> s = m_held.find(number))
        return QByteArray::number(*s);
    if (const std::optional<int> s = m_writing.find(number))
        return QByteArray::number(*s);
    return m_file.read(number);
}

bool NetStateRecorder::record(const QByteArray& number, int state)
{
    if (!ini::IniDocument::validKey(number))
        return false;
    if (m_held.states.isEmpty())
        m_heldSince = m_clock();
    m_held.set(number, state);
    // Started once for the oldest state held, not again for every later one:
    // a steady flood still gets its write every FlushDelayMs.
    if (!m_timer.isActive())
        m_timer.start(FlushDelayMs);
    return true;
}

bool NetStateRecorder::record(const QList<QPair<QByteArray, int>>& states)
{
    bool all = true;
    for (const auto& [number, state] : states)
        all = record(number, state) && all;
    return all;
}

void NetStateRecorder::settle()
{
    if (m_writing.states.isEmpty() || m_writer.busy())
        return;
    // The failed batch is taken back with the held states laid over it: if 12=1 failed and 12=3 is
    // held, 12=3 remains.
    if (!m_writer.lastWritten()) {
        States again = std::move(m_writing);
        for (const auto& [number, state] : m_held.states)
            again.set(number, state);
        if (m_held.states.isEmpty())
            m_heldSince = m_clock();
        m_held = std::move(again);
    }
    m_writing.clear();
}

bool NetStateRecorder::flush()
{
    m_timer.stop();
    // The background write must end before this one touches the same file; settle then brings back
    // its states if it failed. When the write below fails too, they stay held for a later attempt.
    m_writer.wait();
    settle();
    if (m_held.states.isEmpty())
        return true;
    if (!m_file.record(m_held.states))
        return false;
    m_held.clear();
    return true;
}

void NetStateRecorder::flushWhenDue()
{
    settle();
    if (m_held.states.isEmpty())
        return;
    const qint64 waited = m_clock() - m_heldSince;
    // A tick that comes too early waits just for the remainder. A negative wait, from a clock that
    // went backwards, counts as due.
    if (waited >= 0 && waited < FlushDelayMs) {
        m_timer.start(int(FlushDelayMs - waited));
        return;
    }
    if (writing()) {
        // One write at a time; the held states follow as soon as it is done.
        m_timer.start(FlushDelayMs / 10);
        return;
    }
    // The batch stays in m_writing during the write, where read still finds it.
    m_writing = std::move(m_held);
    m_held.clear();
    m_writer.write(m_writing.states, [this] {
        // Queued, so that settle runs in the thread of m_notes and not inside the writer's
        // callback.
        QMetaObject::invokeMethod(&m_notes, [this] { settle(); }, Qt::QueuedConnection);
    });
}

} // namespace pultora
