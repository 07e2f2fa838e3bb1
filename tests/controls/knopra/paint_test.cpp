/*
 * Checks what the button draws by grabbing it as an image and comparing single pixels with
 * expected colours. A test button has a green face, red light borders and blue dark borders, and
 * its pictures are plain magenta, so a colour names the element that drew it. Tests change
 * properties by name and then read pixels. Off the screen the drawing waits for that read, while a
 * shown button is redrawn by the write, so several tests depend on when the window is shown and
 * when the first pixel is read.
 */
#include "KnopraFixture.h"

#include <QPixmap>
#include <QTest>
#include "platform/ui/PixelCanvas.h"
#include <cmath>

using namespace knopra_test;

namespace {

const QColor R = rgbOf(kRed), B = rgbOf(kBlue), G = rgbOf(kGreen), M = rgbOf(kMagenta);

struct Probe {
    int x, y;
    QColor expected;
};

struct StyleCase {
    int style;
    std::vector<Probe> probes;
};

// A 60 x 20 button: light red, dark blue, face green; points on the outer
// ring, the inner ring and inside.
const StyleCase kStyles[] = {
    {knopra::kprNoBorder, {{0, 0, G}, {59, 19, G}, {1, 1, G}, {30, 10, G}}},
    {knopra::kprFlat1, {{10, 0, B}, {0, 10, B}, {10, 19, B}, {59, 10, B}, {0, 19, B}, {1, 1, G}, {58, 18, G}}},
    {knopra::kprFlat2, {{10, 0, B}, {0, 10, B}, {10, 1, B}, {1, 10, B}, {10, 18, B}, {58, 10, B}, {2, 2, G}}},
    {knopra::kpr3D1,
     {{10, 0, R}, {0, 10, R}, {0, 19, R}, {59, 0, R}, {10, 19, B}, {59, 10, B}, {59, 19, B}, {1, 1, G}, {58, 18, G}}},
    {knopra::kpr3D2,
     {{10, 0, R}, {10, 1, R}, {1, 10, R}, {1, 18, R}, {10, 19, B}, {10, 18, B}, {58, 10, B}, {58, 1, R}, {2, 2, G}}},
    {knopra::kprGroove,
     {{10, 0, B}, {0, 10, B}, {10, 1, R}, {1, 10, R}, {10, 19, R}, {59, 10, R}, {10, 18, B}, {58, 10, B},
      {1, 18, R}, {2, 2, G}}},
    {9, {{0, 0, G}, {30, 10, G}}},
};

} // namespace

// One button goes through the whole table, so a style must also clear what the style before it
// drew: (1, 1) lies in the second ring of the thick flat border and has to be green again for the
// next style. Style 9, the last entry, leaves plain face at its two probes.
TEST_F(Knopra, EachBorderStyleDrawsItsRings)
{
    ComControlSite* s = plainButton(60, 20);
    for (const StyleCase& c : kStyles) {
        set(s, "BorderStyle", c.style);
        const QImage img = pixels(s);
        ASSERT_EQ(img.size(), QSize(60, 20));
        for (const Probe& p : c.probes)
            EXPECT_EQ(QColor(img.pixel(p.x, p.y)), p.expected) << "style " << c.style << " at " << p.x << "," << p.y;
    }
}

TEST_F(Knopra, PressingSwapsLightAndDark)
{
    ComControlSite* s = plainButton(60, 20);
    QTest::mousePress(s->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    EXPECT_EQ(at(s, 10, 0), B);
    EXPECT_EQ(at(s, 0, 10), B);
    EXPECT_EQ(at(s, 10, 19), R);
    EXPECT_EQ(at(s, 59, 10), R);
    QTest::mouseRelease(s->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    EXPECT_EQ(at(s, 10, 0), R);
    EXPECT_EQ(at(s, 10, 19), B);
}

TEST_F(Knopra, DisabledButtonUsesTheDisabledColoursPressedOrNotAndNoFocus)
{
    ComControlSite* s = plainButton(60, 20);
    set(s, "BorderStyle", knopra::kpr3D2);
    set(s, "LightBorderColorDisabled", kYellow);
    set(s, "DarkBorderColorDisabled", kMagenta);
    set(s, "BackColorDisabled", kWhite);
    window.show();
    s->widget()->setFocus();
    // Pressing and focusing come before disabling, because Qt gives a disabled widget neither
    // mouse input nor focus. Yellow, the light colour, still has to lie on top, where a pressed
    // button would show the dark one, and (2, 2), the first pixel inside the two rings, has to be
    // plain face.
    QTest::mousePress(s->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10)); // pressed and focused
    set(s, "Enabled", false);
    const QImage img = pixels(s);
    EXPECT_EQ(QColor(img.pixel(10, 0)), rgbOf(kYellow));
    EXPECT_EQ(QColor(img.pixel(1, 10)), rgbOf(kYellow));
    EXPECT_EQ(QColor(img.pixel(10, 19)), rgbOf(kMagenta));
    EXPECT_EQ(QColor(img.pixel(58, 10)), rgbOf(kMagenta));
    EXPECT_EQ(QColor(img.pixel(2, 2)), rgbOf(kWhite));
    EXPECT_EQ(QColor(img.pixel(30, 10)), rgbOf(kWhite));
}

TEST_F(Knopra, DisabledColoursWaitForTheDisabledState)
{
    ComControlSite* s = plainButton(60, 20);
    set(s, "BackColorDisabled", kRed);
    EXPECT_EQ(at(s, 30, 10), G);
    set(s, "Enabled", false);
    EXPECT_EQ(at(s, 30, 10), R);
    set(s, "Enabled", true);
    EXPECT_EQ(at(s, 30, 10), G);
}

TEST_F(Knopra, FocusRectangleEvenWithoutBorder)
{
    ComControlSite* s = plainButton(60, 20);
    set(s, "BorderStyle", knopra::kprNoBorder);
    window.show();
    window.activateWindow();
    // A widget reports focus only while its window is active, so the test waits for the activation
    // before it sets and checks the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    s->widget()->setFocus();
    ASSERT_TRUE(s->widget()->hasFocus());
    const QImage img = pixels(s);
    EXPECT_EQ(QColor(img.pixel(0, 0)), G);
    EXPECT_EQ(QColor(img.pixel(1, 10)), R);  // outline at inset 1
    EXPECT_EQ(QColor(img.pixel(58, 10)), R);
    EXPECT_EQ(QColor(img.pixel(2, 10)), B);  // inset 2: dots of the dark colour ...
    EXPECT_EQ(QColor(img.pixel(2, 11)), R);  // ... between light pixels
    EXPECT_EQ(QColor(img.pixel(3, 3)), G);
    set(s, "ShowFocus", false);
    EXPECT_EQ(at(s, 1, 10), G);
}

TEST_F(Knopra, PicturePlacementRoundsHalvesToEven)
{
    // 101 x 41: the centre of a 16-pixel picture is at 42.5 and 12.5, which go to 42 and 12.
    ComControlSite* s = plainButton(101, 41);
    set(s, "BorderStyle", knopra::kprNoBorder);
    set(s, "Image", QVariant::fromValue(solid(16, 16, M)));
    // The picture keeps 4 pixels from the edge it is aligned to: for the right edge 101 - 16 - 4 =
    // 81, for the bottom edge 41 - 16 - 4 = 21. The other axis is centred.
    struct Case {
        int alignment, left, top;
    } cases[] = {
        {knopra::kprAbsMiddle, 42, 12}, {knopra::kprAbsLeft, 4, 12}, {knopra::kprAbsRight, 81, 12},
        {knopra::kprAbsTop, 42, 4},     {knopra::kprAbsBottom, 42, 21},
    };
    for (const Case& c : cases) {
        set(s, "ImageAlignment", c.alignment);
        const QImage img = pixels(s);
        EXPECT_EQ(QColor(img.pixel(c.left, c.top)), M) << c.alignment;
        EXPECT_EQ(QColor(img.pixel(c.left + 15, c.top + 15)), M) << c.alignment;
        EXPECT_EQ(QColor(img.pixel(c.left - 1, c.top)), G) << c.alignment;
        EXPECT_EQ(QColor(img.pixel(c.left, c.top - 1)), G) << c.alignment;
        EXPECT_EQ(QColor(img.pixel(c.left + 16, c.top + 16)), G) << c.alignment;
    }
    set(s, "Image", QVariant());
    EXPECT_EQ(at(s, 42, 12), G);
}

TEST_F(Knopra, BlankCaptionStillPlacesAPictureBesideIt)
{
    ComControlSite* s = plainButton(100, 40);
    set(s, "BorderStyle", knopra::kprNoBorder);
    set(s, "Image", QVariant::fromValue(solid(16, 16, M)));
    set(s, "ImageAlignment", knopra::kprLeftOfText);
    set(s, "Caption", QStringLiteral("     "));
    // Measured in the button's own font, since another one would give a different width and put tx
    // in the wrong place.
    const int tw = PixelCanvas(1, 1).textSize(QStringLiteral("     "), get(s, "Font").value<QFont>()).width();
    // A width of zero would leave the loop at the end without a pixel to check.
    ASSERT_GT(tw, 0);
    // Centred: TX = 50 - tw/2, then moved right by 10; the picture 20 to its left.
    const int tx = int(std::nearbyint(std::nearbyint(50 - tw / 2.0) + 10));
    const QImage img = pixels(s);
    EXPECT_EQ(QColor(img.pixel(tx - 20, 12)), M);
    EXPECT_EQ(QColor(img.pixel(tx - 21, 12)), G);
    for (int x = tx; x < tx + tw; ++x)
        EXPECT_EQ(QColor(img.pixel(x, 20)), G) << x; // no text drawn
}

// The picture rests at (4, 12). Pressed, it moves one pixel right and down, which uncovers that
// corner. Turning PressOffset off while the button is still held puts it back.
TEST_F(Knopra, PressOffsetMovesPictureByOnePixel)
{
    ComControlSite* s = plainButton(100, 40);
    set(s, "BorderStyle", knopra::kprNoBorder);
    set(s, "Image", QVariant::fromValue(solid(16, 16, M)));
    set(s, "ImageAlignment", knopra::kprAbsLeft);
    QTest::mousePress(s->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    EXPECT_EQ(at(s, 4, 12), G);
    EXPECT_EQ(at(s, 5, 13), M);
    set(s, "PressOffset", false);
    EXPECT_EQ(at(s, 4, 12), M);
    QTest::mouseRelease(s->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
}

TEST_F(Knopra, CaptionAndShadowColours)
{
    ComControlSite* s = plainButton(120, 40);
    set(s, "BorderStyle", knopra::kprNoBorder);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(16);
    f.setBold(true);
    set(s, "Font", f);
    set(s, "ForeColor", kRed);
    set(s, "Caption", QStringLiteral("IIII"));
    // Counts exact matches, so blended pixels at the glyph edges are left out; the large bold font
    // gives strokes wide enough to hold solid colour. With no border drawn, red and blue can come
    // from the caption and its shadow alone.
    auto count = [](const QImage& img, const QColor& c) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += QColor(img.pixel(x, y)) == c;
        return n;
    };
    EXPECT_GT(count(pixels(s), R), 20);
    EXPECT_EQ(count(pixels(s), B), 0);
    set(s, "TextShadow", true);
    EXPECT_GT(count(pixels(s), B), 20); // the shadow in the dark colour
    set(s, "ForeColorDisabled", kYellow);
    set(s, "Enabled", false);
    EXPECT_GT(count(pixels(s), rgbOf(kYellow)), 20);
}

TEST_F(Knopra, AccessKeyLabelInTheCornerAndTheFontKeepsItsSize)
{
    ComControlSite* s = plainButton(120, 40);
    set(s, "BorderStyle", knopra::kprNoBorder);
    set(s, "ForeColor", kRed);
    auto inked = [&](int x0, int y0, int x1, int y1) {
        const QImage img = pixels(s);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (QColor(img.pixel(x, y)) != G)
                    return true;
        return false;
    };
    set(s, "AccessKey", QStringLiteral("A"));
    // The label uses the button's font at the default 6 points, between the default prefix and
    // suffix. It ends 4 pixels before the right edge: a label 30 wide would start at 120 - 34 = 86
    // and end at column 115.
    QFont label = get(s, "Font").value<QFont>();
    label.setPointSizeF(6);
    const QSize ls = PixelCanvas(1, 1).textSize(QStringLiteral("[ALT+A]"), label);
    const int lx = 120 - (ls.width() + 4);
    EXPECT_TRUE(inked(lx, 4, 115, 4 + ls.height() - 1));
    EXPECT_FALSE(inked(0, 0, lx - 1, 39));       // nothing left of the label
    EXPECT_FALSE(inked(lx, 0, 119, 3));          // 4 pixels from the top
    EXPECT_FALSE(inked(116, 0, 119, 39));        // and from the right
    EXPECT_DOUBLE_EQ(get(s, "FontSize").toDouble(), 8.25);
    set(s, "AccessKeyAlignment", knopra::kprNotDisplayed);
    EXPECT_FALSE(inked(0, 0, 119, 39));
    set(s, "AccessKeyAlignment", knopra::kprTopRight);
    set(s, "AccessKey", QString());
    // Without a key the prefix and suffix are not drawn either.
    EXPECT_FALSE(inked(0, 0, 119, 39));
}

TEST_F(Knopra, SystemColoursComeFromTheHostsTable)
{
    // Added through the form itself, because plainButton hands out a button with fixed colours and
    // here the default system colours are the subject. The caption is emptied since a new button
    // shows its own name there, across the pixel probed at the centre.
    ComControlSite* s = form.add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("Sys"));
    ASSERT_NE(s, nullptr);
    s->widget()->resize(60, 20);
    set(s, "Caption", QString());
    const QImage img = pixels(s);
    EXPECT_EQ(QColor(img.pixel(30, 10)), QColor(0xC0, 0xC0, 0xC0)); // button face
    EXPECT_EQ(QColor(img.pixel(10, 0)), QColor(0xFF, 0xFF, 0xFF));  // button highlight
    EXPECT_EQ(QColor(img.pixel(10, 19)), QColor(0x40, 0x40, 0x40)); // 3D dark shadow
}

TEST_F(Knopra, AFailedPaintDoesNotStopLaterPaints)
{
    ComControlSite* s = plainButton(60, 20);
    set(s, "BorderStyle", knopra::kprNoBorder);
    QPixmap huge(40000, 1); // beyond the painter's 16-bit coordinates
    huge.fill(Qt::red);
    const ComError e = dispatch::put(s, QStringLiteral("Image"), QVariant::fromValue(huge));
    // The write itself reports the failed paint, as overflow (number 6), and the picture stays
    // stored. It is removed next so that the later paints no longer meet it.
    EXPECT_EQ(e.number, 6);
    EXPECT_EQ(e.source, QStringLiteral("KnopraButton: BT"));
    EXPECT_TRUE(get(s, "Image").value<QPixmap>().width() == 40000); // stored before the paint failed
    set(s, "Image", QVariant());
    set(s, "BackColor", kYellow);
    EXPECT_EQ(at(s, 30, 10), rgbOf(kYellow));
}

TEST_F(Knopra, DesignerViewOfAPressedButtonIsNotRedrawn)
{
    ComControlSite* s = plainButton(60, 20);
    ASSERT_EQ(at(s, 30, 10), G); // off the screen at run time, it is drawn by its first paint
    QTest::mousePress(s->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    // With the button held down, design mode keeps the green face on view although a new colour
    // has been written; the release is what brings the yellow out.
    form.setUserMode(false);
    set(s, "BackColor", kYellow);
    EXPECT_EQ(at(s, 30, 10), G);
    QTest::mouseRelease(s->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    EXPECT_EQ(at(s, 30, 10), rgbOf(kYellow));
}

// 150 twips are 10 pixels at 15 twips to the pixel. Width and height are limited separately, so 30
// by 4 becomes 30 by 10. Qt holds back the resize event of a hidden widget until it is shown,
// hence the window is shown first.
TEST_F(Knopra, NeverSmallerThan150Twips)
{
    ComControlSite* s = plainButton(60, 20);
    window.show();
    s->widget()->resize(5, 5);
    EXPECT_EQ(s->widget()->size(), QSize(10, 10));
    s->widget()->resize(30, 4);
    EXPECT_EQ(s->widget()->size(), QSize(30, 10));
    EXPECT_EQ(pixels(s).size(), QSize(30, 10));
}

TEST_F(Knopra, AButtonOffTheScreenLetsNoEventsRunAndShowsItsLastLookWhenShown)
{
    ComControlSite* s = plainButton(60, 20);
    int ran = 0;
    // The queued call runs the next time events are handled, so ran tells whether a write let
    // events through.
    const auto post = [&] { QMetaObject::invokeMethod(&window, [&ran] { ++ran; }, Qt::QueuedConnection); };
    post();
    set(s, "Caption", QStringLiteral("x"));
    set(s, "BackColor", kRed);
    set(s, "BorderStyle", knopra::kprNoBorder);
    EXPECT_EQ(ran, 0) << "a write to a button off the screen let events run";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(at(s, 6, 10), R);
    post();
    set(s, "BackColor", kBlue);
    EXPECT_EQ(ran, 2) << "a write to a shown button let no events run";
    EXPECT_EQ(at(s, 6, 10), B);
}

TEST_F(Knopra, ARedrawnCaptionLooksAsOnAButtonThatWasGivenItFirst)
{
    // The caption's measurement and layout are kept between draws: every
    // change of text or font must still be drawn as new.
    struct Step {
        const char* name;
        QVariant value;
    };
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPointSize(14);
    // The text II comes back after the font has changed, so a layout kept from its first use would
    // show up here. One step adds a second line, and the last holds text that looks like markup.
    const Step steps[] = {
        {"Caption", QStringLiteral("II")},      {"Caption", QStringLiteral("IIII\nI")},
        {"FontBold", true},                     {"Font", QVariant::fromValue(big)},
        {"Caption", QStringLiteral("II")},      {"FontSize", 8.25f},
        {"AccessKey", QStringLiteral("A")},     {"AccessKeySize", QVariant::fromValue<uchar>(9)},
        {"Caption", QStringLiteral("W<b>x</b>")},
    };
    ComControlSite* reused = plainButton(120, 50, QStringLiteral("Reused"));
    set(reused, "Alignment", knopra::AlignRight);
    QList<const Step*> applied;
    int n = 0;
    for (const Step& step : steps) {
        set(reused, step.name, step.value);
        applied << &step;
        ComControlSite* fresh = plainButton(120, 50, QStringLiteral("Fresh%1").arg(++n));
        set(fresh, "Alignment", knopra::AlignRight);
        // The fresh button gets the steps so far in their order, since a Font write replaces what
        // an earlier FontBold write had set. Right alignment ties the text's position to its
        // measured width, so a stale width would show as shifted pixels.
        for (const Step* a : applied)
            set(fresh, a->name, a->value);
        EXPECT_EQ(pixels(reused), pixels(fresh)) << "after " << step.name << " = "
                                                 << step.value.toString().toStdString();
    }
}

TEST_F(Knopra, AButtonOffTheScreenIsDrawnByThePaintThatShowsIt)
{
    // The face takes the button-face system colour of the moment of the draw:
    // a change made while off the screen is drawn in the colour of the paint.
    ComControlSite* s = plainButton(60, 20);
    set(s, "BackColor", 0x8000000Fu);
    ASSERT_EQ(at(s, 30, 10), QColor(0xC0, 0xC0, 0xC0)); // its first paint
    set(s, "Alignment", knopra::AlignLeft);
    // The table changes after the write to Alignment. Had that write drawn the face at once, the
    // grab would still show the old grey.
    s->setSystemColors([] {
        SystemColors t = testColors();
        t.setColor(SystemColors::ButtonFace, QColor(1, 2, 3));
        return t;
    }());
    EXPECT_EQ(at(s, 30, 10), QColor(1, 2, 3));
}
