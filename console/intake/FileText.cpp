/*
 * Cleans texts on a copy: control bytes are replaced one for one, so the length stays, while
 * trimming cuts only the ends.
 */
#include "console/intake/FileText.h"

namespace pultora {

QByteArray FileSafeText(const QByteArray& text)
{
    QByteArray out = text;
    for (char& c : out) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // blanked too.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            c = ' ';
    }
    return out;
}

QByteArray TrimBlanks(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == ' ')
        ++begin;
    while (end > begin && text.at(end - 1) == ' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace pultora
