#pragma once
// The caption and the access-key label of a KnopraButton, measured once per
// text and font and laid out once for drawing. A key of a BLF page is drawn
// again at every change of its line state with the caption it had; shaping
// that caption anew for each measurement and each paint was most of the cost.
#include <QFont>
#include <QSize>
#include <QTextLayout>
#include <QString>
#include <array>
#include <memory>
#include <vector>

struct KnopraText {
    QString text;
    QFont font;
    QSize size;          // the widest line by the line height times the lines
    int lineHeight = 0;
    // One laid-out line per line of the text, plain text, shaped once: the
    // width is measured on it and it is drawn as it is.
    std::vector<std::unique_ptr<QTextLayout>> lines;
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
