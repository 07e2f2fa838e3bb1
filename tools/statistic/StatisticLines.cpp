#include "tools/statistic/StatisticLines.h"

namespace pultora::statistic {

bool StatisticRow(const QByteArray& line, QByteArray* row)
{
    bool blank = true;
    for (char c : line) {
        if (c != ' ') {
            blank = false;
            break;
        }
    }
    if (blank)
        return false;
    // The six pieces at "," joined by tabs, in one pass: a comma up to the
    // sixth field becomes the tab, the sixth comma ends the row.
    QByteArray out;
    out.reserve(line.size() + kColumns);
    int separators = 0;
    for (char c : line) {
        if (c == ',') {
            if (++separators == kColumns)
                break;
            out += '\t';
        } else {
            out += c;
        }
    }
    for (; separators < kColumns - 1; ++separators)
        out += '\t';
    *row = out;
    return true;
}

QList<QByteArray> SplitLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.append(text.mid(start, i - start));
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

}
