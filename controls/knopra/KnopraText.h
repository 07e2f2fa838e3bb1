#pragma once
// The caption and the access-key label of a KnopraButton, measured once per
// text and font and shaped once for drawing. A key of a BLF page is drawn
// again at every change of its line state with the caption it had; shaping
// that caption anew for each measurement and each paint was most of the cost.
// Only the shaped glyphs are kept, not the layout that made them: its
// caches cost more memory per key than the glyphs do. An underlined, struck
// out or overlined text keeps its layout: a glyph run measures its lines from
// the glyphs' outlines, not from their advances, and may end a pixel off.
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <array>
#include <memory>
#include <vector>

struct KnopraText {
    QString text;
    QFont font;
    QSize size;          // the widest line by the line height times the lines
    int lineHeight = 0;
    // The glyphs of every line, placed as the plain text's layout placed
    // them, each line one line height below the one before; (0, 0) is the
    // top-left corner of the first line's cell.
    QList<QGlyphRun> runs;
    // The decorated text's lines, each laid out at (0, 0), drawn one line
    // height below the one before.
    std::vector<std::unique_ptr<QTextLayout>> decoratedLines;
};

class KnopraTextCache {
public:
    // The measured and prepared text; the same text in the same font is
    // measured once while it is among the last few asked for.
    std::shared_ptr<const KnopraText> get(const QString& text, const QFont& font);

private:
    // The caption, the label and one earlier caption: enough for a button.
    std::array<std::shared_ptr<const KnopraText>, 3> m_entries;
    std::size_t m_next = 0;
};
