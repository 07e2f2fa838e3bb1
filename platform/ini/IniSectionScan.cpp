/*
 * Walks INI text line by line and hands out the entries of one section as views into the caller's
 * bytes, so those bytes must outlive the scan and whatever it returned. The constructor consumes
 * lines up to and including the matching header, and next carries on from there through the same
 * line reader. The read position is the only thing that changes, so a scan runs forward once and a
 * second pass needs a new object.
 */
#include "platform/ini/IniSectionScan.h"

#include "platform/ini/IniNames.h"

namespace pultora::ini {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The name of a section header line (as IniDocument reads one), or false.
bool headerName(QByteArrayView line, QByteArrayView* name)
{
    const QByteArrayView t = trimmedView(line);
    if (t.isEmpty() || t.front() != '[')
        return false;
    // The last bracket closes the name, so "[a]b] x" names the section "a]b" and the text after it
    // is ignored.
    const qsizetype close = t.lastIndexOf(']');
    if (close < 0)
        return false;
    *name = trimmedView(t.sliced(1, close - 1));
    return true;
}

} // namespace

QByteArrayView trimmedView(QByteArrayView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QByteArrayView cookedView(QByteArrayView raw)
{
    const QByteArrayView v = trimmedView(raw);
    // A lone quote is both first and last byte; without the size test it would count as a pair and
    // ask for a slice of length -1.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.sliced(1, v.size() - 2);
    return v;
}

SectionScan::SectionScan(QByteArrayView bytes, QByteArrayView section)
    : m_bytes(bytes), m_pos(0)
{
    const QByteArrayView wanted = trimmedView(section);
    QByteArrayView line, name;
    // When no header matches, this loop uses up the text, so the first call of next already
    // answers false.
    while (nextLine(&line)) {
        if (headerName(line, &name) && namesEqual(name, wanted))
            return;
    }
}

bool SectionScan::nextLine(QByteArrayView* line)
{
    if (m_pos >= m_bytes.size())
        return false;
    qsizetype nl = m_bytes.indexOf('\n', m_pos);
    const qsizetype next = nl < 0 ? m_bytes.size() : nl + 1;
    if (nl < 0)
        nl = m_bytes.size();
    qsizetype end = nl;
    if (end > m_pos && m_bytes[end - 1] == '\r')
        --end;
    *line = m_bytes.sliced(m_pos, end - m_pos);
    m_pos = next;
    return true;
}

bool SectionScan::next(QByteArrayView* key, QByteArrayView* rawValue)
{
    QByteArrayView line, name;
    while (nextLine(&line)) {
        if (headerName(line, &name)) {
            // Later calls then keep answering false instead of running into the next section's
            // entries.
            m_pos = m_bytes.size(); // the section ends at the next header
            return false;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArrayView t = trimmedView(line);
        if (!t.isEmpty() && t.front() == ';')
            continue;
        *key = trimmedView(line.first(eq));
        *rawValue = line.sliced(eq + 1);
        return true;
    }
    return false;
}

} // namespace pultora::ini
