/*
 * Calls the extras object's drawing methods by name and checks the result by reading single pixels
 * back from a drawing surface. The fixture sets a red light colour and a blue dark colour and
 * makes both surfaces green, so a pixel tells which part of a border reached it, or that nothing
 * did. Arguments left off the end of a call take their defaults. Refused calls are judged by the
 * returned error and by an image of the form taken beforehand.
 */
#include "KnopraFixture.h"

#include "platform/ui/DrawingSurface.h"

using namespace knopra_test;

namespace {

class Extras : public Knopra {
protected:
    void SetUp() override
    {
        // Created with no parent, so the unique_ptr is the sole owner. When creation fails, the
        // assertion below leaves SetUp before the pointer is used, and GoogleTest skips the test
        // body.
        extras.reset(registry.create(QString::fromLatin1(knopra::kExtrasProgId), nullptr));
        ASSERT_NE(extras, nullptr);
        set(extras.get(), "LightBorderColor", kRed);
        set(extras.get(), "DarkBorderColor", kBlue);
        form1.setSystemColors(testColors());
        form1.setBackColor(kGreen);
        form1.resize(200, 100);
        box.setSystemColors(testColors());
        box.setBackColor(kGreen);
        box.resize(50, 50);
    }
    ComError run(const char* method, const QVariantList& args)
    {
        return dispatch::call(extras.get(), QString::fromLatin1(method), args);
    }
    // Naming QObject* as the variant's type lets a surface, a plain widget and a control site
    // travel as one type, whatever class the caller's pointer has.
    static QVariant obj(QObject* o) { return QVariant::fromValue<QObject*>(o); }
    static QColor px(const DrawingSurface& s, int x, int y) { return QColor(s.image().pixel(x, y)); }

    std::unique_ptr<QObject> extras;
    DrawingSurface form1{DrawingSurface::Form};
    // box takes the address of form1, so form1 has to be declared first: members are built in
    // declaration order and destroyed in reverse.
    DrawingSurface box{DrawingSurface::PictureBox, &form1};
};

const QColor R = rgbOf(kRed), B = rgbOf(kBlue), G = rgbOf(kGreen);

} // namespace

// At 15 twips to the pixel, 150, 300 and 1500 become column 10, row 20 and a length of 100 pixels,
// so columns 10 to 109 are covered. With style and type left out, the dark row lies above the
// light one.
TEST_F(Extras, HorizontalLineInTwipsWithTheDefaults)
{
    ASSERT_EQ(form1.scaleMode(), DrawingSurface::Twips);
    ASSERT_TRUE(run("HorizontalLine", {obj(&form1), 150, 300, 1500}).ok());
    EXPECT_EQ(px(form1, 10, 20), B);
    EXPECT_EQ(px(form1, 109, 20), B);
    EXPECT_EQ(px(form1, 110, 20), G); // the end point is left out
    EXPECT_EQ(px(form1, 9, 20), G);
    EXPECT_EQ(px(form1, 10, 21), R);
    EXPECT_EQ(px(form1, 109, 21), R);
    EXPECT_EQ(px(form1, 10, 22), G);
    EXPECT_EQ(form1.scaleMode(), DrawingSurface::Twips);
}

TEST_F(Extras, LineStylesAndTypes)
{
    form1.setScaleMode(DrawingSurface::Pixels);
    struct Case {
        const char* method;
        int style, type;
        // A list runs on to the first pixel expected to be green, which pins the thickness: for a
        // horizontal line, {B, B, R, R, G} means rows 30 to 33 are drawn and row 34 is not.
        std::vector<QColor> across; // the pixels across the line, from its first row or column
    } cases[] = {
        {"HorizontalLine", knopra::kprFlat1, knopra::kprRaised, {R, G}},
        {"HorizontalLine", knopra::kprFlat2, knopra::kprSunken, {B, B, G}},
        {"HorizontalLine", knopra::kpr3D1, knopra::kprRaised, {R, B, G}},
        {"HorizontalLine", knopra::kpr3D2, knopra::kprSunken, {B, B, R, R, G}},
        {"HorizontalLine", knopra::kprGroove, knopra::kprSunken, {G}},
        {"VerticalLine", knopra::kpr3D1, knopra::kprSunken, {R, B, G}},
        {"VerticalLine", knopra::kprGroove, knopra::kprRaised, {B, R, G}},
        {"VerticalLine", knopra::kpr3D2, knopra::kprRaised, {B, B, R, R, G}},
    };
    for (const Case& c : cases) {
        // The cases share one start point, so an earlier line would otherwise still be there: the
        // fourth case paints rows 30 to 33, and the fifth expects green at row 30.
        form1.Cls();
        ASSERT_TRUE(run(c.method, {obj(&form1), 20, 30, 40, c.style, c.type}).ok()) << c.method << c.style;
        const bool horizontal = QByteArray(c.method).startsWith("Horizontal");
        for (size_t i = 0; i < c.across.size(); ++i) {
            const int x = horizontal ? 25 : 20 + int(i), y = horizontal ? 30 + int(i) : 35;
            EXPECT_EQ(px(form1, x, y), c.across[i]) << c.method << " style " << c.style << " at " << i;
        }
    }
}

TEST_F(Extras, ChecksComeBeforeAnyChange)
{
    // A draw style of 2 is set beforehand so that a call which changed it for its own drawing and
    // then failed would be noticed.
    form1.setDrawStyle(2);
    const QImage before = form1.image();
    ComError e = run("DrawCustomBorder", {obj(&form1), 100, 100, 15, 300}); // one pixel wide in twips
    EXPECT_EQ(e.code(), 0x8004022Au);
    EXPECT_EQ(e.description, QStringLiteral("XDym and YDym must equate to at least two pixels"));
    EXPECT_EQ(e.source, QStringLiteral("KnopraButtonExtras"));
    EXPECT_EQ(form1.scaleMode(), DrawingSurface::Twips);
    EXPECT_EQ(form1.drawStyle(), 2);
    EXPECT_EQ(form1.image(), before);

    e = run("DrawFormBorder", {obj(&box)});
    EXPECT_EQ(e.code(), 0x80040228u);
    EXPECT_EQ(e.description, QStringLiteral("Target must be a Form"));
    QWidget plain;
    e = run("HorizontalLine", {obj(&plain), 1, 1, 100});
    EXPECT_EQ(e.code(), 0x8004022Fu);
    EXPECT_EQ(e.description, QStringLiteral("Target must be either a Form or PictureBox"));
    e = run("VerticalLine", {obj(&form1), 1, 1, 100, knopra::kprNoBorder});
    EXPECT_EQ(e.code(), 0x8004022Du);
    EXPECT_EQ(e.description, QStringLiteral("Specified style renders function call invalid"));
    EXPECT_EQ(run("DrawFormBorder", {obj(&form1), knopra::kprNoBorder}).code(), 0x8004022Du);
    EXPECT_EQ(form1.image(), before);
}

// The no-border style is refused for lines and form borders but accepted here, where the fill can
// stand alone. A 5 by 4 rectangle at 10, 10 covers columns 10 to 14 and rows 10 to 13. Without a
// fill colour the call succeeds and changes no pixel.
TEST_F(Extras, CustomBorderWithoutStyleOnlyFills)
{
    form1.setScaleMode(DrawingSurface::Pixels);
    ASSERT_TRUE(run("DrawCustomBorder", {obj(&form1), 10, 10, 5, 4, knopra::kprNoBorder, 0, kYellow}).ok());
    EXPECT_EQ(px(form1, 10, 10), rgbOf(kYellow));
    EXPECT_EQ(px(form1, 14, 13), rgbOf(kYellow));
    EXPECT_EQ(px(form1, 15, 13), G);
    EXPECT_EQ(px(form1, 9, 9), G);
    const QImage before = form1.image();
    ASSERT_TRUE(run("DrawCustomBorder", {obj(&form1), 30, 30, 5, 4, knopra::kprNoBorder}).ok());
    EXPECT_EQ(form1.image(), before);
}

TEST_F(Extras, FormBorderLiesOnTheOutermostRing)
{
    form1.setScaleMode(DrawingSurface::Pixels);
    ASSERT_TRUE(run("DrawFormBorder", {obj(&form1), knopra::kpr3D1}).ok());
    for (int x : {0, 100, 199})
        EXPECT_EQ(px(form1, x, 0), R) << x;
    EXPECT_EQ(px(form1, 0, 50), R);
    EXPECT_EQ(px(form1, 199, 50), B);
    EXPECT_EQ(px(form1, 100, 99), B);
    EXPECT_EQ(px(form1, 199, 99), B);
    EXPECT_EQ(px(form1, 1, 1), G);
    EXPECT_EQ(px(form1, 198, 98), G);
}

// The border lies outside the given rectangle: its inner ring is at 9 and 20, its outer ring at 8
// and 21. A raised groove is light on the outer top and dark on the outer bottom, with the inner
// ring the other way round.
TEST_F(Extras, GrooveAndRaisedTypesOfACustomBorder)
{
    form1.setScaleMode(DrawingSurface::Pixels);
    // Inside rectangle 10..19 x 10..19.
    ASSERT_TRUE(run("DrawCustomBorder", {obj(&form1), 10, 10, 10, 10, knopra::kprGroove, knopra::kprRaised}).ok());
    EXPECT_EQ(px(form1, 15, 9), B);  // a: inner top
    EXPECT_EQ(px(form1, 15, 8), R);  // c': outer top
    EXPECT_EQ(px(form1, 15, 20), R); // e: inner bottom
    EXPECT_EQ(px(form1, 15, 21), B); // g: outer bottom
    EXPECT_EQ(px(form1, 20, 15), R); // f: inner right
    EXPECT_EQ(px(form1, 21, 15), B); // h: outer right
    EXPECT_EQ(px(form1, 15, 15), G);
}

TEST_F(Extras, ControlBorderFillsTheControlsRectangleOnItsParent)
{
    form1.setScaleMode(DrawingSurface::Pixels);
    // Declared before host so that it is destroyed after it: a QWidget deletes its children, and
    // the button's widget becomes one of them at the end of the test.
    QWidget window2;
    ComContainer host(&registry, &form1);
    host.setScaleMode(ComControlSite::Pixels);
    ComControlSite* s = host.add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("K"));
    ASSERT_NE(s, nullptr);
    s->widget()->setGeometry(40, 30, 20, 10);
    set(s, "BackColor", kYellow);
    ASSERT_TRUE(run("DrawControlBorder", {obj(s), knopra::kpr3D1}).ok());
    EXPECT_EQ(px(form1, 40, 30), rgbOf(kYellow));
    EXPECT_EQ(px(form1, 59, 39), rgbOf(kYellow));
    EXPECT_EQ(px(form1, 45, 29), R); // raised: light above
    EXPECT_EQ(px(form1, 39, 35), R);
    EXPECT_EQ(px(form1, 45, 40), B); // dark below and right
    EXPECT_EQ(px(form1, 60, 35), B);

    s->widget()->setParent(&window2);
    EXPECT_EQ(run("DrawControlBorder", {obj(s)}).code(), 0x80040227u);
}
