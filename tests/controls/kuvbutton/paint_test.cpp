// What the button shows: picture placement for each size rule and position,
// the caption's place, the disabled look and the focus rectangle.
#include "KuvButtonFixture.h"

#include <QFontMetrics>
#include <QPainter>
#include <functional>

using namespace kuvbutton;
using namespace kuvbutton_test;

namespace {
// Paints real buttons and looks for known colours in the resulting image. Pictures are plain red,
// so boundsOf gives the rectangle where one was drawn; whatever is neither red nor face colour is
// taken as the caption's ink. Expected places are worked out from the 4 pixel content inset, and
// for captions from the metrics of the same font. The last tests bring the button into a focus or
// container state and probe single pixels of its edge.
const QColor kRed(Qt::red), kBlue(Qt::blue);
// OLE colours hold blue in the high byte and red in the low one, so this is blue, not red.
constexpr quint32 kBlueOle = 0xFF0000u;

// Pixels that are neither the face nor the picture: the caption's ink.
QRect inkBounds(const QImage& img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The mask drops the alpha byte, so the comparison is on colour alone. A drawn frame
            // would count as ink too, so this suits buttons at rest.
            const QRgb c = img.pixel(x, y) & 0xFFFFFFu;
            if (c != (kFace.rgb() & 0xFFFFFFu) && c != (kRed.rgb() & 0xFFFFFFu))
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

QRect rectOf(int left, int top, int w, int h) { return QRect(left, top, w, h); }
} // namespace

TEST_F(KuvButton, SizeRuleSetsTheDrawnPictureCentredWithoutCaption)
{
    // 100 x 60 button: content 92 x 52 from (4, 4).
    const struct {
        int rule;
        QSize own;
        // Centred in the content: a 16 pixel picture starts at 4 + (92 - 16) / 2 = 42 and 4 + (52
        // - 16) / 2 = 22. The rules scale both ways, 32 down to 16 and 20 up to 32, while
        // sizeDefault keeps the picture's own 48 x 40.
        QRect drawn;
    } cases[] = {
        {size16x16, {32, 32}, rectOf(42, 22, 16, 16)},
        {size32x32, {20, 20}, rectOf(34, 14, 32, 32)},
        {sizeDefault, {48, 40}, rectOf(26, 10, 48, 40)},
        {sizeCustom, {32, 32}, rectOf(40, 25, 20, 10)}, // 20 x 10 as set
    };
    for (const auto& c : cases) {
        ComControlSite* s = button(100, 60, QStringLiteral("B%1").arg(c.rule));
        ASSERT_TRUE(s);
        set(s, "Caption", QString());
        set(s, "PictureSize", c.rule);
        if (c.rule == sizeCustom) {
            set(s, "PictureWidth", 20);
            set(s, "PictureHeight", 10);
        }
        set(s, "Picture", solid(c.own.width(), c.own.height(), kRed));
        EXPECT_EQ(boundsOf(pixels(s), kRed), c.drawn) << "rule " << c.rule;
    }
}

TEST_F(KuvButton, PositionPlacesPictureAndCaption)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8.25);
    const QImage device(1, 1, QImage::Format_RGB32);
    const QFontMetrics fm(f, &device);
    // The caption's rectangle is its text plus a one-pixel margin on the left and right, and one
    // line high.
    const int cw = fm.horizontalAdvance(QStringLiteral("Key")) + 2, ch = fm.height();
    constexpr int W = 120, H = 70, cW = W - 8, cH = H - 8;

    // In the stacked cases 20 + ch is the whole height: 16 for the picture, 4 for the gap and ch
    // for the caption. Beside each other, the caption starts at 5 + 16 + 4 = 25 for gbLEFT, and
    // the picture 4 pixels after the caption for gbRIGHT.
    const struct {
        int position;
        QRect picture, caption;
    } cases[] = {
        {gbTOP, rectOf(4 + (cW - 16) / 2, 4 + (cH - (20 + ch)) / 2, 16, 16),
         rectOf(4 + (cW - cw) / 2, 4 + (cH - (20 + ch)) / 2 + 20, cw, ch)},
        {gbLEFT, rectOf(5, 4 + (cH - 16) / 2, 16, 16), rectOf(25, 4 + (cH - ch) / 2, cw, ch)},
        {gbRIGHT, rectOf(10 + cw + 4, 4 + (cH - 16) / 2, 16, 16), rectOf(10, 4 + (cH - ch) / 2, cw, ch)},
        {gbBOTTOM, rectOf(4 + (cW - 16) / 2, 4 + (cH - (20 + ch)) / 2 + ch + 4, 16, 16),
         rectOf(4 + (cW - cw) / 2, 4 + (cH - (20 + ch)) / 2, cw, ch)},
    };
    for (const auto& c : cases) {
        ComControlSite* s = button(W, H, QStringLiteral("P%1").arg(c.position));
        ASSERT_TRUE(s);
        set(s, "ForeColor", kBlueOle);
        set(s, "Caption", QStringLiteral("Key"));
        set(s, "PictureSize", int(size16x16));
        set(s, "Picture", solid(32, 32, kRed));
        set(s, "PicturePosition", c.position);
        const QImage img = pixels(s);
        EXPECT_EQ(boundsOf(img, kRed), c.picture) << "position " << c.position;
        const QRect ink = inkBounds(img);
        EXPECT_FALSE(ink.isEmpty());
        // The text sits inside its rectangle, within the one-pixel margins.
        EXPECT_TRUE(c.caption.adjusted(1, 0, -1, 0).contains(ink))
            << "position " << c.position << " ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
            << ink.height();
        // Lying inside the rectangle is not enough; the ink must also begin near its left edge,
        // which would show a caption that starts too far right.
        EXPECT_LE(ink.left(), c.caption.left() + 3) << "position " << c.position;
    }
}

TEST_F(KuvButton, CaptionAloneWrapsAtTheContentWidth)
{
    ComControlSite* s = button(70, 60);
    ASSERT_TRUE(s);
    set(s, "ForeColor", kBlueOle);
    set(s, "Caption", QStringLiteral("Night service on"));
    const QRect ink = inkBounds(pixels(s));
    // A lone caption starts at 10, and its one-pixel margin puts the first ink at 11 or later.
    EXPECT_GE(ink.left(), 11);
    EXPECT_LE(ink.right(), 10 + 62);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8.25);
    const QImage device(1, 1, QImage::Format_RGB32);
    // Ink of a single line cannot be higher than the font's line height, so a greater height
    // proves the wrap.
    EXPECT_GT(ink.height(), QFontMetrics(f, &device).height()); // more than one line
}

TEST_F(KuvButton, DisabledButtonIsEmbossed)
{
    // White ground with a red block: only the block is the picture's shape.
    QPixmap pic(16, 16);
    // White is also the highlight colour, so the pixel check on the ground below tells an undrawn
    // ground from a white one.
    pic.fill(Qt::white);
    {
        QPainter p(&pic);
        p.fillRect(4, 4, 8, 8, kRed);
    }
    ComControlSite* s = button(40, 40);
    ASSERT_TRUE(s);
    set(s, "Caption", QString());
    set(s, "PictureSize", int(size16x16));
    set(s, "Picture", pic);
    set(s, "Enabled", false);
    const QImage img = pixels(s);
    // 4 + 16 / 2 = 12. The red block covers picture pixels 4 to 11, so column 12 and row 12 are
    // the first ones outside it.
    const int px = 4 + (32 - 16) / 2, py = px; // centred
    EXPECT_TRUE(boundsOf(img, kRed).isNull());
    // The shadow copy lies exactly on the block and over the highlight copy, which is shifted by
    // one and shows just along the right and bottom.
    EXPECT_EQ(QColor(img.pixel(px + 4, py + 4)), kShadow);
    EXPECT_EQ(QColor(img.pixel(px + 11, py + 11)), kShadow);
    EXPECT_EQ(QColor(img.pixel(px + 12, py + 8)), kHighlight); // one right
    EXPECT_EQ(QColor(img.pixel(px + 8, py + 12)), kHighlight); // one down
    EXPECT_EQ(QColor(img.pixel(px + 1, py + 1)), kFace);      // white ground is not drawn

    // The caption twice: highlight and shadow, no fore colour.
    ComControlSite* t = button(80, 30, QStringLiteral("T"));
    ASSERT_TRUE(t);
    set(t, "Caption", QStringLiteral("Off"));
    set(t, "Enabled", false);
    const QImage text = pixels(t);
    EXPECT_FALSE(boundsOf(text, kShadow).isNull());
    EXPECT_FALSE(boundsOf(text, kHighlight).isNull());
    EXPECT_TRUE(boundsOf(text, kText).isNull());
    // The highlight copy is shifted right, so its ink ends further right than the shadow's.
    EXPECT_GT(boundsOf(text, kHighlight).right(), boundsOf(text, kShadow).right());
}

TEST_F(KuvButton, FocusRectangleIsDottedInsideTheEdge)
{
    ComControlSite* s = button(40, 20);
    ASSERT_TRUE(s);
    set(s, "Caption", QString());
    show();
    // A widget has focus only in an active window, so the window must be active before setFocus
    // can be relied on.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    s->widget()->setFocus();
    ASSERT_TRUE(s->widget()->hasFocus());
    // The dots invert what is under them: the face's 0xC0 becomes 0xFF - 0xC0 = 0x3F.
    const QColor inverted(0x3F, 0x3F, 0x3F);
    QImage img = pixels(s);
    EXPECT_EQ(QColor(img.pixel(3, 3)), inverted);
    // The neighbour of a dot keeps the face colour, which tells a dotted line from a solid one.
    EXPECT_EQ(QColor(img.pixel(4, 3)), kFace);
    EXPECT_EQ(QColor(img.pixel(36, 16)), inverted); // W - 4, H - 4
    EXPECT_EQ(QColor(img.pixel(37, 17)), kFace);    // outside it
    EXPECT_EQ(QColor(img.pixel(0, 0)), kFace);      // no frame: not Raised

    set(s, "ShowFocusRect", false);
    img = pixels(s);
    // The widget still has focus here; the property alone removes the dots.
    EXPECT_EQ(QColor(img.pixel(3, 3)), kFace);
    // Raised with ShowBorderOnFocus: the bold raised frame while focused.
    set(s, "Raised", true);
    dispatch::call(s, QStringLiteral("Refresh"));
    EXPECT_EQ(at(s, 39, 5), kDark);
    s->widget()->clearFocus();
    // Column 39 is the outermost one: dark in the bold frame, shadow in the thin one. Losing focus
    // must repaint the button for this to change.
    EXPECT_EQ(at(s, 39, 5), kShadow); // thin raised at rest
}

TEST_F(KuvButton, ContainerStatesShowInTheFrame)
{
    ComControlSite* s = button(40, 20);
    ASSERT_TRUE(s);
    set(s, "Caption", QString());
    EXPECT_EQ(at(s, 39, 5), kFace);
    s->setDefault(true); // the container's default button: bold raised
    EXPECT_EQ(at(s, 39, 5), kDark);
    // The bold frame has its shadow one pixel further in, at column 38, with dark outside it.
    EXPECT_EQ(at(s, 38, 5), kShadow);
    s->setDefault(false);
    // Taking the default state back must leave no trace of the frame.
    EXPECT_EQ(at(s, 39, 5), kFace);
    s->setUserMode(false); // a designer's view: thin raised edge
    EXPECT_EQ(at(s, 0, 5), kHighlight);
    // Highlight on the left and shadow at the outermost right column is the thin look, the same
    // one a raised button has at rest.
    EXPECT_EQ(at(s, 39, 5), kShadow);
}
