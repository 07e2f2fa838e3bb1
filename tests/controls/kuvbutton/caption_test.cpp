// The caption's access-key marks, line breaks and word wrap.
#include "controls/kuvbutton/CaptionText.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

using namespace kuvbutton;

namespace {
// Checks CaptionText on its own, without a button or a window. Each case builds one from a string,
// a fixed font and a one-pixel image, then asks for the plain text and access key, the lines at a
// given width, or the measured size. Expected widths come from QFontMetrics on the same font and
// device, so they hold whichever font the system substitutes.
QFont testFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8.25);
    return f;
}
} // namespace

TEST(KuvButtonCaption, AccessKeyMarks)
{
    const QImage device(1, 1, QImage::Format_RGB32);
    const struct {
        const char* caption;
        const char* plain;
        // Index into the plain text, not the caption; -1 means no key. In "&&&X" the first two
        // marks give one literal &, and the third marks X, which then stands at index 1.
        int key;
    } cases[] = {
        {"&Nacht", "Nacht", 0}, {"Na&cht", "Nacht", 2}, {"A && B", "A & B", -1},
        {"&&&X", "&X", 1},      {"Ende&", "Ende", -1},  {"Plain", "Plain", -1},
    };
    for (const auto& c : cases) {
        const CaptionText t(QString::fromLatin1(c.caption), testFont(), device);
        EXPECT_EQ(t.plainText(), QString::fromLatin1(c.plain)) << c.caption;
        EXPECT_EQ(t.accessKeyIndex(), c.key) << c.caption;
    }
}

TEST(KuvButtonCaption, WrapsAtWordsWithinTheMargins)
{
    const QImage device(1, 1, QImage::Format_RGB32);
    const QFontMetrics fm(testFont(), &device);
    const CaptionText t(QStringLiteral("Call forwarding on"), testFont(), device);
    const int two = fm.horizontalAdvance(QStringLiteral("Call forwarding"));

    // Room for exactly "Call forwarding" between the margins.
    EXPECT_EQ(t.lines(two + 2).join(QLatin1Char('|')), QStringLiteral("Call forwarding|on"));
    // One pixel less: "Call" alone, and the rest as far as it fits.
    const bool restFits = fm.horizontalAdvance(QStringLiteral("forwarding on")) <= two - 1;
    EXPECT_EQ(t.lines(two + 1).join(QLatin1Char('|')),
              restFits ? QStringLiteral("Call|forwarding on") : QStringLiteral("Call|forwarding|on"));
    EXPECT_EQ(t.measure(two + 2), QSize(two + 2, 2 * fm.height()));
    // A word wider than the room stands alone and widens the measure.
    const CaptionText w(QStringLiteral("Telefonvermittlung"), testFont(), device);
    EXPECT_EQ(w.lines(10).join(QLatin1Char('|')), QStringLiteral("Telefonvermittlung"));
    EXPECT_EQ(w.measure(10).width(), fm.horizontalAdvance(QStringLiteral("Telefonvermittlung")) + 2);
}

TEST(KuvButtonCaption, LineBreaksInTheText)
{
    const QImage device(1, 1, QImage::Format_RGB32);
    const CaptionText t(QStringLiteral("A\r\nB\nC\rD"), testFont(), device);
    // CR LF counts as one break, so no empty line appears between A and B; a lone CR breaks too.
    EXPECT_EQ(t.lines(500).join(QLatin1Char('|')), QStringLiteral("A|B|C|D"));
    const CaptionText e(QStringLiteral("A\n\nB"), testFont(), device);
    // Two breaks in a row keep the empty line between them.
    EXPECT_EQ(e.lines(500).join(QLatin1Char('|')), QStringLiteral("A||B"));
}
