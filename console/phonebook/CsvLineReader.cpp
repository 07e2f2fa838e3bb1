/*
 * Cuts a byte stream into lines and a line into fields, copying as little as it can. next() looks
 * for a CR in the buffer and calls fill() when the unread rest holds none; fill() drops what was
 * consumed and appends another chunk. Most lines, and the fields cut from them, are views into
 * that buffer, which a later call of next() may move.
 */
#include "console/phonebook/CsvLineReader.h"

#include "console/phonebook/DbError.h"
#include "platform/codepage/Cp1252.h"

#include <QIODevice>

namespace pultora {

namespace {
constexpr qint64 kChunk = 1 << 16;
}

CsvLineReader::CsvLineReader(QIODevice& device) : m_device(device) {}

bool CsvLineReader::fill()
{
    if (m_atEnd)
        return false;
    // Moves the unread rest to the front, so views handed out earlier no longer hold.
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + kChunk);
    const qint64 got = m_device.read(m_buffer.data() + old, kChunk);
    if (got < 0) {
        m_buffer.resize(old);
        throw DbError(codepage::toWindows1252(m_device.errorString()));
    }
    m_buffer.resize(old + got);
    if (got == 0)
        m_atEnd = true;
    return got > 0;
}

bool CsvLineReader::next(QByteArray& line)
{
    qsizetype from = m_pos;
    for (;;) {
        const qsizetype cr = m_buffer.indexOf('\r', from);
        if (cr >= 0) {
            // Reading on to see whether an LF follows moves the buffer: then the line needs a copy.
            const bool last = cr + 1 >= m_buffer.size();
            line = last ? m_buffer.mid(m_pos, cr - m_pos)
                        : QByteArray::fromRawData(m_buffer.constData() + m_pos, cr - m_pos);
            m_pos = cr + 1;
            if (last)
                fill();
            if (m_pos < m_buffer.size() && m_buffer[m_pos] == '\n')
                ++m_pos;
            return true;
        }
        // fill() moves the unread part to the front: go on after what was searched.
        from = m_buffer.size() - m_pos;
        if (!fill()) {
            if (m_pos >= m_buffer.size())
                return false;
            // A last line without CR is delivered once; with m_pos at the end the following call
            // returns false.
            line = m_buffer.mid(m_pos);
            m_pos = m_buffer.size();
            return true;
        }
    }
}

bool SplitCsvFields(const QByteArray& line, DbEntryTexts& fields)
{
    int n = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype sep = line.indexOf(';', from);
        // Checked before the store, so an eleventh field is never written: ten separators give
        // false here, nine end below with n at 10.
        if (n == 10)
            return false;
        fields[n++] = QByteArray::fromRawData(line.constData() + from, (sep < 0 ? line.size() : sep) - from);
        if (sep < 0)
            return n == 10;
        from = sep + 1;
    }
}

} // namespace pultora
