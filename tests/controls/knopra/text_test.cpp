// The button draws its captions from glyphs it shaped once; they must come
// out exactly as a text layout draws the same lines.
#include "KnopraFixture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

using namespace knopra_test;

namespace {

// The lines of a text as the button splits them.
QStringList linesOf(QString t)
{
    // The pair must be folded first: were the lone carriage return replaced before it, "\r\n"
    // would become two line feeds and add an empty line. "Reception\r\nDesk" gives two lines, and
    // an empty text still gives one empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// Each line is rounded to whole pixels before the widest is taken. Right alignment starts the text
// from this width, so one pixel of error here shifts the whole caption.
int widthOf(const QString& text, const QFont& font)
{
    int w = 0;
    for (const QString& l : linesOf(text)) {
        QTextLayout layout(l, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (line.isValid())
            w = std::max(w, qRound(line.horizontalAdvance()));
    }
    return w;
}

// Each line laid out on its own and drawn by the layout, one line height
// below the one before.
void drawByLayout(QPainter& p, int x, int y, const QString& text, const QFont& font, const QColor& color)
{
    // paintEvent multiplies this same height by the number of lines to centre the block, so the
    // two must stay alike.
    const int lineHeight = QFontMetrics(font).height();
    p.setPen(color);
    int i = 0;
    for (const QString& l : linesOf(text)) {
        QTextLayout layout(l, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setPosition(QPointF(0, 0));
        layout.endLayout();
        layout.draw(&p, QPointF(x, y + i * lineHeight));
        ++i;
    }
}

// "x,y: drawn #rrggbb, expected #rrggbb" of the first pixel that differs.
QString firstDifference(const QImage& drawn, const QImage& expected)
{
    // Rows go from top to bottom, so the topmost difference is reported. The bounds come from
    // drawn alone, so the caller must have checked that both sizes are equal.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("%1,%2: drawn %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(drawn.pixel(x, y)).name(), QColor(expected.pixel(x, y)).name());
    return QString();
}

// One case, applied to the button as properties and to the reference directly. The last three
// flags reach the reference only through the font read back from the button.
struct Caption {
    const char* what;
    QString text;
    int alignment;
    bool shadow;
    QString accessKey;
    int accessKeySize;
    bool bold, underline, strikeOut;
};

// A borderless button of that look drawn the way the layout draws: green
// face, caption (and shadow) in the fore and dark colours, label top right.
class LayoutDrawn : public QWidget {
public:
    LayoutDrawn(QWidget* parent, const Caption& c, const QFont& font) : QWidget(parent), m_c(c), m_font(font) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), rgbOf(kGreen));
        const int SW = width(), SH = height();
        const int TW = widthOf(m_c.text, m_font);
        const int TH = QFontMetrics(m_font).height() * int(linesOf(m_c.text).size());
        // With a width of 180 and a text 50 wide, left alignment starts at 4 and right alignment
        // at 180 - 54 = 126.
        const int TX = m_c.alignment == knopra::AlignLeft ? 4 : int(std::nearbyint(SW - (TW + 4.0)));
        // nearbyint rounds halves to the even number by default: in a height of 60, a block 15
        // high would start at 22.5, which becomes 22, and one 17 high at 21.5, which also becomes
        // 22.
        const int TY = int(std::nearbyint(SH / 2.0 - TH / 2.0));
        // The shadow goes first, so that the caption covers it where they overlap.
        if (m_c.shadow)
            drawByLayout(p, TX + 2, TY + 2, m_c.text, m_font, rgbOf(kBlue));
        drawByLayout(p, TX, TY, m_c.text, m_font, rgbOf(kRed));
        if (!m_c.accessKey.isEmpty()) {
            const QString label = QStringLiteral("[ALT+") + m_c.accessKey + QStringLiteral("]");
            // A copy, so only the label takes the access key size. Its width is measured in this
            // font too, or the label would not end 4 pixels from the right edge.
            QFont lf = m_font;
            lf.setPointSizeF(m_c.accessKeySize);
            const int LW = widthOf(label, lf);
            drawByLayout(p, int(std::nearbyint(SW - (LW + 4.0))), 4, label, lf, rgbOf(kRed));
        }
    }

private:
    Caption m_c;
    QFont m_font;
};

} // namespace

TEST_F(Knopra, CaptionsLookAsTheTextLayoutDrawsThem)
{
    const Caption cases[] = {
        {"one line", QStringLiteral("Extension 1042"), knopra::AlignLeft, false, {}, 6, false, false, false},
        {"two lines", QStringLiteral("Extension\r\n1042 Office"), knopra::AlignLeft, false, {}, 6, false, false, false},
        {"trailing blanks", QStringLiteral("Room 7   "), knopra::AlignRight, false, {}, 6, false, false, false},
        {"label", QStringLiteral("Night service"), knopra::AlignLeft, false, QStringLiteral("N"), 9, false, false,
         false},
        {"shadow", QStringLiteral("Reception\r\nDesk"), knopra::AlignRight, true, {}, 6, false, false, false},
        {"bold underlined", QStringLiteral("Busy  1042"), knopra::AlignLeft, false, {}, 6, true, true, false},
        {"struck out", QStringLiteral("Gone"), knopra::AlignLeft, true, QStringLiteral("G"), 7, false, false, true},
        {"other scripts", QStringLiteral("Ωμέγα Größe\rДом"), knopra::AlignLeft, false, {}, 6, false, false, false},
        {"right to left", QStringLiteral("שלום 12\r\nمرحبا\tA"), knopra::AlignRight, false, {}, 6, false, false, false},
    };
    window.show();
    int n = 0;
    for (const Caption& c : cases) {
        ComControlSite* s = plainButton(180, 60, QStringLiteral("K%1").arg(++n));
        set(s, "BorderStyle", knopra::kprNoBorder);
        set(s, "ForeColor", kRed);
        set(s, "Alignment", c.alignment);
        set(s, "TextShadow", c.shadow);
        set(s, "FontBold", c.bold);
        set(s, "FontUnderline", c.underline);
        set(s, "FontStrikethru", c.strikeOut);
        set(s, "AccessKeySize", QVariant::fromValue<uchar>(uchar(c.accessKeySize)));
        set(s, "AccessKey", c.accessKey);
        set(s, "Caption", c.text);
        s->widget()->show();
        // Built after the font flags were set, so the font read back carries bold, underline and
        // strike-out. Its destructor takes it out of the window at the end of each round.
        LayoutDrawn reference(&window, c, get(s, "Font").value<QFont>());
        reference.setGeometry(10, 80, 180, 60);
        reference.show();
        const QImage drawn = pixels(s);
        const QImage expected = reference.grab().toImage();
        ASSERT_EQ(drawn.size(), expected.size()) << c.what;
        EXPECT_EQ(firstDifference(drawn, expected).toStdString(), "") << c.what;
        // Two blank faces would pass the comparison above, so the button must also differ from
        // plain green. The formats are matched first, since QImage treats images of different
        // formats as unequal.
        EXPECT_NE(drawn, solid(180, 60, rgbOf(kGreen)).toImage().convertToFormat(drawn.format())) << c.what;
    }
}
