/*
 * Collects line states in a list with a key index and hands the whole list to the file in one
 * write. Recording starts a single-shot timer, whose tick either writes or sets the timer again
 * for the time left. A successful write empties list and index together; a failed one leaves both,
 * so reads still find the states in memory.
 */
#include "console/intake/NetStateRecorder.h"

#include "platform/ini/IniDocument.h"
#include "platform/ini/IniNames.h"

#include <chrono>

namespace pultora {

NetStateRecorder::NetStateRecorder(QString path, Clock clock)
    : m_file(std::move(path)), m_clock(std::move(clock))
{
    // A steady clock does not jump when the system time is set, so the waiting time stays true.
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
    if (const auto at = m_heldAt.constFind(keyOf(number)); at != m_heldAt.cend())
        return QByteArray::number(m_held.at(*at).second);
    return m_file.read(number);
}

bool NetStateRecorder::record(const QByteArray& number, int state)
{
    if (!ini::IniDocument::validKey(number))
        return false;
    const QByteArray key = keyOf(number);
    if (const auto at = m_heldAt.constFind(key); at != m_heldAt.cend()) {
        // A number held already keeps its place and first spelling; states 1 and then 0 for the
        // same number leave one entry with 0.
        m_held[*at].second = state;
    } else {
        if (m_held.isEmpty())
            m_heldSince = m_clock();
        m_heldAt.insert(key, m_held.size());
        m_held.append({number, state});
    }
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

bool NetStateRecorder::flush()
{
    m_timer.stop();
    if (m_held.isEmpty())
        return true;
    // Only valid keys were let in by record, so a false here comes from the file and not from a
    // bad number.
    if (!m_file.record(m_held))
        return false;
    m_held.clear();
    m_heldAt.clear();
    return true;
}

void NetStateRecorder::flushWhenDue()
{
    if (m_held.isEmpty())
        return;
    // A tick after 240 ms sets the timer for the remaining 10. A negative wait means the clock ran
    // backwards; the states are then written at once.
    const qint64 waited = m_clock() - m_heldSince;
    if (waited >= FlushDelayMs || waited < 0)
        flush();
    else
        m_timer.start(int(FlushDelayMs - waited));
}

} // namespace pultora
