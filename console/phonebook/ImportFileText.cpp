/*
 * Decides whether an import file is read as UTF-8 or as Windows-1252, and leaves the device where
 * its first line begins. A byte-order mark settles it at once. Otherwise the bytes go through
 * Utf8Check chunk by chunk; it carries its state from one chunk to the next and gives its answer
 * once the file has ended or a byte has broken the rules. The device must be seekable, because the
 * check consumes what it reads.
 */
#include "console/phonebook/ImportFileText.h"

#include "console/phonebook/DbError.h"
#include "platform/codepage/Cp1252.h"

#include <QByteArray>
#include <QIODevice>

namespace pultora {

namespace {

constexpr qint64 kChunk = 1 << 16;

// UTF-8 checked a chunk at a time: a sequence may be split between two chunks.
class Utf8Check {
public:
    void feed(const QByteArray& bytes)
    {
        for (char ch : bytes) {
            if (!m_valid)
                return;
            const auto b = static_cast<unsigned char>(ch);
            if (m_need > 0) {
                if (b < m_low || b > m_high) {
                    m_valid = false;
                    return;
                }
                --m_need;
                // Only the first byte after the lead has a narrowed range. In E0 A0 80 the lead
                // asks for A0 to BF, and the final 80 passes because the range is wide again by
                // then.
                m_low = 0x80;
                m_high = 0xBF;
                continue;
            }
            if (b < 0x80)
                continue;
            m_nonAscii = true;
            // The ranges of well-formed sequences: no overlong forms, no
            // surrogates, nothing beyond U+10FFFF.
            if (b >= 0xC2 && b <= 0xDF) {
                start(1, 0x80, 0xBF);
            } else if (b == 0xE0) {
                start(2, 0xA0, 0xBF);
            } else if (b == 0xED) {
                start(2, 0x80, 0x9F);
            } else if (b >= 0xE1 && b <= 0xEF) {
                start(2, 0x80, 0xBF);
            } else if (b == 0xF0) {
                start(3, 0x90, 0xBF);
            } else if (b >= 0xF1 && b <= 0xF3) {
                start(3, 0x80, 0xBF);
            } else if (b == 0xF4) {
                start(3, 0x80, 0x8F);
            } else {
                m_valid = false;
            }
        }
    }
    bool broken() const { return !m_valid; }
    // Valid to its end, with at least one byte that is not ASCII.
    bool isUtf8() const { return m_valid && m_need == 0 && m_nonAscii; }

private:
    void start(int need, unsigned char low, unsigned char high)
    {
        m_need = need;
        m_low = low;
        m_high = high;
    }
    bool m_valid = true;
    bool m_nonAscii = false;
    int m_need = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
};

[[noreturn]] void readFailure(QIODevice& file) { throw DbError(codepage::toWindows1252(file.errorString())); }

} // namespace

ImportFileText DetectImportFileText(QIODevice& file)
{
    ImportFileText text;
    const QByteArray head = file.peek(3);
    if (head == "\xEF\xBB\xBF") {
        text.utf8 = true;
        text.start = 3;
    } else {
        Utf8Check check;
        for (;;) {
            const QByteArray chunk = file.read(kChunk);
            // An empty read means either the end or an error; atEnd() tells them apart, so a
            // failed read is not taken for a short file.
            if (chunk.isEmpty()) {
                if (!file.atEnd())
                    readFailure(file);
                break;
            }
            check.feed(chunk);
            if (check.broken())
                break;
        }
        // False for an empty or pure ASCII file, and for one that ends inside a sequence, where
        // m_need is still above 0.
        text.utf8 = check.isUtf8();
    }
    if (!file.seek(text.start))
        readFailure(file);
    return text;
}

} // namespace pultora
