/*
 * Builds a window page of picture buttons for comparing their looks by eye. A local helper creates
 * each button through the container and sets its properties by name, while labels and headings go
 * directly on the page. The first four rows cross picture positions with size rules; the remaining
 * rows show states and special content. Hover, press and focus are produced by sending events
 * straight to the widgets, so the real pointer and keyboard focus play no part.
 */
#include "controls/kuvbutton/gallery/KuvButtonGalleryPage.h"

#include "controls/kuvbutton/KuvButtonEnums.h"
#include "controls/kuvbutton/KuvButtonHooks.h"
#include "platform/com/ComContainer.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComRegistry.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

using namespace kuvbutton;

namespace {

// Cells repeat every 128 pixels across and 86 down, starting at 90, 30. Column 4 therefore begins
// at x = 602 and row 6 at y = 546.
constexpr int kCellW = 120, kCellH = 78, kGap = 8, kLabelW = 90, kTop = 30;

// A round key in the given colour with a white bar, on a transparent ground.
QPixmap glyph(int size, const QColor& color)
{
    QPixmap p(size, size);
    // A new pixmap has undefined contents, so it is cleared before the shapes are drawn.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(color);
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // The bar is pure white, which the disabled drawing leaves out of the shape, so it shows there
    // as a gap in the disc. At size 32 it starts at x = 8 and is 16 wide.
    g.setBrush(Qt::white);
    g.drawRect(QRectF(size * 0.25, size * 0.42, size * 0.5, size * 0.16));
    return p;
}

// A short-lived helper for building the page. It deletes nothing when it goes out of scope, so the
// container and the widgets it made stay behind with the page.
class Page {
public:
    Page(ComRegistry* registry, QWidget* page) : m_page(page), m_form(new ComContainer(registry, page, page))
    {
        m_form->setScaleMode(ComControlSite::Pixels);
    }

    QObject* button(int column, int row, const QString& caption, int position, int size)
    {
        ComError e;
        // All buttons share one name and are told apart by the running index m_next.
        ComControlSite* s = m_form->add(QString::fromLatin1(kProgId), QStringLiteral("KuvButton"), m_next++,
                                        nullptr, &e);
        if (!s)
            return nullptr;
        s->widget()->setGeometry(kLabelW + column * (kCellW + kGap), kTop + row * (kCellH + kGap), kCellW, kCellH);
        put(s, "Caption", caption);
        put(s, "PictureSize", size);
        // The explicit width and height are set only for the custom rule; the other rules get
        // their drawn size from PictureSize.
        if (size == sizeCustom) {
            put(s, "PictureWidth", 24);
            put(s, "PictureHeight", 24);
        }
        // The default rule gets a 48 pixel picture, so that a button drawn at the picture's own
        // size differs visibly from the 32 x 32 column.
        put(s, "Picture", glyph(size == sizeDefault ? 48 : 32, QColor(0x20, 0x60, 0xC0)));
        put(s, "PictureHover", glyph(size == sizeDefault ? 48 : 32, QColor(0xD0, 0x50, 0x20)));
        put(s, "PicturePosition", position);
        s->widget()->show();
        return s;
    }

    void label(int row, const QString& text)
    {
        auto* l = new QLabel(text, m_page);
        l->setGeometry(4, kTop + row * (kCellH + kGap), kLabelW - 8, kCellH);
        l->setWordWrap(true);
    }

    void heading(int column, const QString& text)
    {
        auto* l = new QLabel(text, m_page);
        l->setGeometry(kLabelW + column * (kCellW + kGap), 6, kCellW, 20);
        l->setAlignment(Qt::AlignCenter);
    }

    static void put(QObject* o, const char* name, const QVariant& v) { dispatch::put(o, QString::fromLatin1(name), v); }

    static QWidget* widgetOf(QObject* site) { return qobject_cast<ComControlSite*>(site)->widget(); }

    // The pointer stays over the button for as long as the page shows.
    static void hover(QObject* site)
    {
        QWidget* w = widgetOf(site);
        // The probe must be in place before the move below, which starts the hover poll. It names
        // the button itself, so each tick returns early; without it the poll would look at the
        // real pointer and end the hover. The lambda captures only the widget pointer, not the
        // helper, which is gone by the time the timer runs.
        if (auto* hooks = qobject_cast<KuvButtonHooks*>(w))
            hooks->setPointerProbe([w] { return w; });
        // The point 5, 5 lies inside the button and no button is held, so mouseMoveEvent takes it
        // as an entry.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }

    // No release follows, so m_pressed stays set and the button remains drawn down.
    static void press(QObject* site)
    {
        QWidget* w = widgetOf(site);
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &down);
    }

    QWidget* m_page;
    ComContainer* m_form;
    int m_next = 0;
};

} // namespace

// Without a library file for the ProgID, the page carries only a line of text and no container is
// created. Otherwise all buttons are built before the function returns, and the page is left for
// the caller to show.
QWidget* makeKuvButtonGalleryPage(ComRegistry* registry, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("KuvButtonGallery"));
    if (!registry || registry->libraryFile(QString::fromLatin1(kProgId)).isEmpty()) {
        auto* l = new QLabel(QStringLiteral("The picture button library is not in the program folder."), page);
        l->move(10, 10);
        return page;
    }
    Page p(registry, page);

    const struct {
        int value;
        const char* name;
    } positions[] = {{gbTOP, "gbTOP"}, {gbLEFT, "gbLEFT"}, {gbRIGHT, "gbRIGHT"}, {gbBOTTOM, "gbBOTTOM"}};
    const struct {
        int value;
        const char* name;
    } sizes[] = {{size16x16, "16 x 16"}, {size32x32, "32 x 32"}, {sizeDefault, "own (48)"}, {sizeCustom, "24 x 24"}};

    for (int c = 0; c < 4; ++c)
        p.heading(c, QString::fromLatin1(sizes[c].name));
    // Rows take the picture position and columns the size rule, giving 16 buttons with the same
    // caption.
    for (int r = 0; r < 4; ++r) {
        p.label(r, QString::fromLatin1(positions[r].name));
        for (int c = 0; c < 4; ++c)
            p.button(c, r, QStringLiteral("Caption"), positions[r].value, sizes[c].value);
    }

    // Looks, each on a 32 x 32 button with its picture to the left.
    int row = 4;
    p.label(row, QStringLiteral("flat"));
    p.button(0, row, QStringLiteral("At rest"), gbLEFT, size32x32);
    p.hover(p.button(1, row, QStringLiteral("Hover"), gbLEFT, size32x32));
    p.press(p.button(2, row, QStringLiteral("Pressed"), gbLEFT, size32x32));
    QObject* raised = p.button(3, row, QStringLiteral("Raised"), gbLEFT, size32x32);
    Page::put(raised, "Raised", true);
    // Raised as well, so it can be compared with the raised button beside it, which lacks the
    // focus.
    QObject* focused = p.button(4, row, QStringLiteral("Focus"), gbLEFT, size32x32);
    Page::put(focused, "Raised", true);

    ++row;
    p.label(row, QStringLiteral("edged"));
    for (int c = 0; c < 3; ++c) {
        const char* names[] = {"At rest", "Hover", "Pressed"};
        QObject* b = p.button(c, row, QString::fromLatin1(names[c]), gbLEFT, size32x32);
        Page::put(b, "BorderEdged", true);
        if (c == 1)
            p.hover(b);
        if (c == 2)
            p.press(b);
    }
    QObject* disabled = p.button(3, row, QStringLiteral("Disabled"), gbLEFT, size32x32);
    // Disabled after its picture is set, this button shows the embossed picture and caption.
    Page::put(disabled, "Enabled", false);
    QObject* colour = p.button(4, row, QStringLiteral("Back colour"), gbLEFT, size16x16);
    // OLE colours hold red in the lowest byte, so this is red FF, green FF and blue 80, a light
    // yellow.
    Page::put(colour, "BackColor", QVariant::fromValue<quint32>(0x80FFFF));

    ++row;
    p.label(row, QStringLiteral("picture or text only"));
    // With an empty caption the picture is centred in the content area.
    p.button(0, row, QString(), gbLEFT, size32x32);
    QObject* big = p.button(1, row, QString(), gbLEFT, sizeCustom);
    // Larger than its 120 x 78 cell on purpose: the layout places the picture at -15, -11 and the
    // painter clips the overhang. These values replace the 24 x 24 set by button().
    Page::put(big, "PictureWidth", 150);
    Page::put(big, "PictureHeight", 100);
    QObject* text = p.button(2, row, QStringLiteral("A caption long enough to wrap"), gbLEFT, size32x32);
    // A null pixmap takes away the picture that button() set, leaving a caption-only button.
    Page::put(text, "Picture", QPixmap());
    QObject* keyed = p.button(3, row, QStringLiteral("&Access && key"), gbLEFT, size32x32);
    Page::put(keyed, "Picture", QPixmap());

    // The row index is 6 by now, so the minimum is 740 x 642: five columns and seven rows plus a
    // 10 pixel margin.
    page->setMinimumSize(kLabelW + 5 * (kCellW + kGap) + 10, kTop + (row + 1) * (kCellH + kGap) + 10);
    // The focused look without taking the window's focus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    // Sent directly, the event runs focusInEvent, which sets m_hasFocus and repaints although Qt's
    // focus widget does not change.
    QCoreApplication::sendEvent(Page::widgetOf(focused), &focusIn);
    return page;
}
