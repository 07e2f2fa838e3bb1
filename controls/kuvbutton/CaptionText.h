#pragma once
// The caption as the button writes it: "&" marks the next character as the
// access key (underlined, "&&" is a literal "&"), line breaks in the text
// start new lines, and words wrap at the rectangle's width less a margin of
// one pixel on each side. Each line is centred between the margins.
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

class QImage;
class QColor;

namespace kuvbutton {

class CaptionText {
public:
    static constexpr int kMargin = 1; // left and right, in pixels

    // caption as set; device gives the font metrics (the button's drawing image).
    CaptionText(const QString& caption, const QFont& font, const QImage& device);

    // The text without access-key marks, and the position of the underlined
    // character in it (-1 when none).
    QString plainText() const { return m_text; }
    int accessKeyIndex() const { return m_accessKey; }

    // The lines the text breaks into at this rectangle width.
    QStringList lines(int rectWidth) const;

    // The wrapped text's extent including the margins: what a rectangle of
    // rectWidth shrinks to when the caption is measured in it.
    QSize measure(int rectWidth) const;

    // Writes the caption into a transparent image of rectWidth x rectHeight
    // (clipped to it), lines from the top, each centred between the margins.
    QImage render(int rectWidth, int rectHeight, const QColor& color) const;

private:
    struct Span {
        int start;
        int length;
    };
    QList<Span> wrap(int rectWidth) const;
    int advance(int start, int length) const;

    QString m_text;
    int m_accessKey = -1;
    QFont m_font;
    const QImage& m_device;
};

} // namespace kuvbutton
