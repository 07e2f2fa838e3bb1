#pragma once
// The entries of one section read straight from INI text, without building a
// document: a reader of one section of a large file (the port table file has
// 2,001 keys) pays for that section's lines only, and copies nothing. It
// finds exactly what IniDocument::entries finds: the first section of the
// name (compared without regard to case), its key=value lines in written
// order, duplicates included, comment lines (";" first) left out.
#include <QByteArrayView>

namespace pultora::ini {

// Blanks (space, tab, vertical tab, form feed) at both ends removed.
QByteArrayView trimmedView(QByteArrayView text);
// The value a reader sees (as cookValue): trimmed, one pair of enclosing
// double or single quotes removed.
QByteArrayView cookedView(QByteArrayView raw);

class SectionScan {
public:
    // Positions the scan at the first line after the first header of `section`;
    // without such a header there are no entries.
    SectionScan(QByteArrayView bytes, QByteArrayView section);
    // The next entry: its key with blanks around it removed and every byte
    // after the first "=" untouched. False at the end of the section.
    bool next(QByteArrayView* key, QByteArrayView* rawValue);

private:
    bool nextLine(QByteArrayView* line);
    QByteArrayView m_bytes;
    qsizetype m_pos;
};

} // namespace pultora::ini
