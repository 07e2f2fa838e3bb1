// Properties, persistence and instance set-up of KuvButtonControl.
#include "controls/kuvbutton/KuvButtonControl.h"

#include "controls/kuvbutton/PictureSurface.h"
#include "platform/com/ComDispatch.h"
#include "platform/shell/XdgShell.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QTimer>

using namespace kuvbutton;

// Creates the hover timer but does not start it. The colours start as OLE system values; the
// remaining properties have their defaults in the class until initNew() or load() sets them.
KuvButtonControl::KuvButtonControl(QWidget* parent)
    : QWidget(parent), m_desktopShell(std::make_unique<pultora::XdgShell>()), m_foreColor(ole::kButtonText),
      m_backColor(ole::kButtonFace)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt then leaves the background unerased before a paint event, so the copied image has to
    // cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // moves without a button held start the hover
    setAcceptDrops(true);
    m_overTimer = new QTimer(this);
    m_overTimer->setObjectName(QStringLiteral("OverTimer"));
    m_overTimer->setInterval(10);
    connect(m_overTimer, &QTimer::timeout, this, &KuvButtonControl::overTimerTick);
}

// Defined here because the header only forward-declares Shell, and deleting m_desktopShell needs
// the complete type.
KuvButtonControl::~KuvButtonControl() = default;

// ---------------------------------------------------------------- helpers

ComSite* KuvButtonControl::site() const { return m_site.get(); }

void KuvButtonControl::setSite(ComSite* s) { m_site.set(s); }

void KuvButtonControl::notify(const char* name) { site()->propertyChanged(QString::fromLatin1(name)); }

void KuvButtonControl::repaintAfterChange()
{
    Refresh();
}

QSize KuvButtonControl::ownSize(const QPixmap& p) const { return ownPixelSize(p, twips::logicalDpiX(screen())); }

void KuvButtonControl::applyCursor() { cursors::applyMousePointer(this, m_mousePointer, m_mouseIcon); }

// Derives width and height from the rule without notifying the site or redrawing; callers do that.
// Going from a custom 48 x 20 to size16x16 gives 16 x 16, and returning to sizeCustom keeps 16 x
// 16, as the earlier size is not remembered.
void KuvButtonControl::applyPictureSizeRule()
{
    switch (m_pictureSize) {
    case size16x16:
        m_pictureWidth = m_pictureHeight = 16;
        break;
    case size32x32:
        m_pictureWidth = m_pictureHeight = 32;
        break;
    case sizeDefault:
        if (m_picture.isNull()) {
            m_pictureWidth = m_pictureHeight = 32;
        } else {
            const QSize s = ownSize(m_picture);
            m_pictureWidth = s.width();
            m_pictureHeight = s.height();
        }
        break;
    default: // sizeCustom and unknown rules keep the size as set
        break;
    }
}

// ---------------------------------------------------------------- properties

bool KuvButtonControl::enabledProperty() const { return !testAttribute(Qt::WA_ForceDisabled); }

void KuvButtonControl::setEnabledProperty(bool on)
{
    // Sets or clears WA_ForceDisabled, the flag enabledProperty() reads. isEnabled() would also be
    // false under a disabled parent, and save() would then store the parent's state as the
    // button's own.
    setEnabled(on);
    notify("Enabled");
    repaintAfterChange();
}

void KuvButtonControl::setFontProperty(const QFont& f)
{
    // The attributes a font object carries across; the rest of g_Font stays.
    m_font.setFamily(f.family());
    // A QFont has its size in points or in pixels and reports -1 for the other, so only the one in
    // use is copied.
    if (f.pointSizeF() > 0)
        m_font.setPointSizeF(f.pointSizeF());
    else if (f.pixelSize() > 0)
        m_font.setPixelSize(f.pixelSize());
    m_font.setBold(f.bold());
    m_font.setItalic(f.italic());
    m_font.setUnderline(f.underline());
    m_font.setStrikeOut(f.strikeOut());
    setFont(m_font);
    repaintAfterChange();
    notify("Font");
}

qint32 KuvButtonControl::hwnd() const
{
    // A child control shares its window's native handle: asking for one of
    // its own would turn it into a native window and change how it paints.
    return qint32(effectiveWinId());
}

void KuvButtonControl::setMousePointer(short v)
{
    m_mousePointer = v;
    applyCursor();
    notify("MousePointer");
}

void KuvButtonControl::setMouseIcon(const QPixmap& p)
{
    m_mouseIcon = p;
    applyCursor();
    notify("MouseIcon");
}

void KuvButtonControl::setShowBorderOnFocus(bool on)
{
    m_showBorderOnFocus = on;
    notify("ShowBorderOnFocus");
    repaintAfterChange();
}

void KuvButtonControl::setShowFocusRect(bool on)
{
    m_showFocusRect = on;
    notify("ShowFocusRect");
    repaintAfterChange();
}

void KuvButtonControl::setRaised(bool on)
{
    // This write does not redraw; the frame already in the image stays until the next Refresh().
    m_raised = on;
    notify("Raised");
}

void KuvButtonControl::setBorderEdged(bool on)
{
    m_borderEdged = on;
    notify("BorderEdged");
    repaintAfterChange();
}

void KuvButtonControl::setUrl(const QString& u)
{
    m_url = u;
    notify("URL");
}

void KuvButtonControl::setCaption(const QString& c)
{
    m_caption = c;
    notify("Caption");
    repaintAfterChange();
}

void KuvButtonControl::setPicturePosition(int v)
{
    m_picturePosition = v;
    notify("PicturePosition");
    repaintAfterChange();
}

// Sets both the current picture and the normal one. The hover swap changes the current one, and
// the normal one is what save() stores.
void KuvButtonControl::setPicture(const QPixmap& p)
{
    m_picture = p;
    m_pictureNormal = p;
    notify("Picture");
    // The size has to be settled before the redraw below. Under the other rules it does not depend
    // on the picture.
    if (m_pictureSize == sizeDefault)
        applyPictureSizeRule(); // clearing the picture falls back to 32 x 32
    repaintAfterChange();
}

// Leaves the size rule as it is: a width of 40 written under size16x16 holds until PictureSize is
// written again, which puts 16 back.
void KuvButtonControl::setPictureWidth(qint32 v)
{
    m_pictureWidth = v;
    notify("PictureWidth");
    repaintAfterChange();
}

void KuvButtonControl::setPictureHeight(qint32 v)
{
    m_pictureHeight = v;
    notify("PictureHeight");
    repaintAfterChange();
}

// The value is not range-checked; one outside the enumeration is stored and returned, and the
// width and height stay as they were.
void KuvButtonControl::setPictureSize(int v)
{
    m_pictureSize = v;
    notify("PictureSize");
    applyPictureSizeRule();
    repaintAfterChange();
}

void KuvButtonControl::setPictureHover(const QPixmap& p)
{
    m_pictureHover = p;
    notify("PictureHover");
}

void KuvButtonControl::setForeColor(quint32 c)
{
    m_foreColor = c;
    notify("ForeColor");
    repaintAfterChange();
}

void KuvButtonControl::setBackColor(quint32 c)
{
    m_backColor = c;
    notify("BackColor");
    repaintAfterChange();
}

// ---------------------------------------------------------------- persistence

ComError KuvButtonControl::initNew()
{
    // Drops an error left from an earlier call, so the one returned below belongs to this call.
    m_error.take();
    ComSite* s = site();
    setFont(s->font());
    m_font = s->font();
    m_showBorderOnFocus = true;
    m_showFocusRect = true;
    m_caption = s->displayName();
    m_picturePosition = gbLEFT;
    m_pictureWidth = m_pictureHeight = 32;
    m_pictureSize = size32x32;
    m_pictureHover = QPixmap();
    m_pictureNormal = QPixmap();
    m_raised = false;
    m_borderEdged = false;
    m_url.clear();
    return m_error.take();
}

// Fills the fields directly instead of through their setters, which would notify the site and
// redraw for each entry. Refresh() runs once at the end, when the fields agree with each other.
ComError KuvButtonControl::load(const PropertyBag& b)
{
    m_error.take();
    ComSite* s = site();
    const QString src = dispatch::sourceOf(this);
    // Each entry converted to its property's type. One that does not convert
    // keeps its default and the load goes on, so a damaged entry costs only
    // itself; the first such error is handed back.
    auto read = [&](const char* name, const QVariant& def, QMetaType type) {
        QVariant out;
        // A default takes the same conversion as a stored value, so the 0 given for Raised arrives
        // as false.
        ComError e = dispatch::convert(bag::read(b, QString::fromLatin1(name), def), type, &out, src);
        if (e.failed()) {
            m_error.raise(e);
            dispatch::convert(def, type, &out, src);
        }
        return out;
    };
    const QMetaType tBool = QMetaType::fromType<bool>(), tInt = QMetaType::fromType<int>(),
                    tStr = QMetaType::fromType<QString>(), tColor = QMetaType::fromType<quint32>(),
                    tPic = QMetaType::fromType<QPixmap>(), tShort = QMetaType::fromType<short>(),
                    tFont = QMetaType::fromType<QFont>();

    m_backColor = read("BackColor", QVariant::fromValue<quint32>(ole::kButtonFace), tColor).value<quint32>();
    m_showFocusRect = read("ShowFocusRect", true, tBool).toBool();
    m_showBorderOnFocus = read("ShowBorderOnFocus", true, tBool).toBool();
    m_caption = read("Caption", s->displayName(), tStr).toString();
    m_picturePosition = read("PicturePosition", int(gbLEFT), tInt).toInt();
    m_picture = read("Picture", QVariant(), tPic).value<QPixmap>();
    m_pictureWidth = read("PictureWidth", 32, tInt).toInt();
    m_pictureHeight = read("PictureHeight", 32, tInt).toInt();
    // The stored width and height are kept as read, because applyPictureSizeRule() is not run
    // after loading.
    m_pictureSize = read("PictureSize", int(size32x32), tInt).toInt();
    setFont(read("Font", s->font(), tFont).value<QFont>());
    // m_font is what the Font property returns and setFontProperty() edits, while setFont() gives
    // the widget its own copy; both have to start from the same entry.
    m_font = read("Font", s->font(), tFont).value<QFont>();
    m_pictureHover = read("PictureHover", QVariant(), tPic).value<QPixmap>();
    // Read from the same entry as m_picture, so a loaded button starts out showing its normal
    // picture.
    m_pictureNormal = read("Picture", QVariant(), tPic).value<QPixmap>();
    setMouseIcon(read("MouseIcon", QVariant(), tPic).value<QPixmap>());
    // A bag without the entry is an enabled button, as a new one is.
    setEnabled(read("Enabled", true, tBool).toBool());
    m_mousePointer = read("MousePointer", 0, tShort).value<short>();
    // setMouseIcon() above already applied a cursor, but with the previous pointer value; this
    // call combines the loaded icon with the loaded pointer.
    applyCursor();
    m_foreColor = read("ForeColor", QVariant::fromValue<quint32>(ole::kButtonText), tColor).value<quint32>();
    m_raised = read("Raised", 0, tBool).toBool();
    m_borderEdged = read("BorderEdged", 0, tBool).toBool();
    m_url = read("URL", QString(), tStr).toString();
    Refresh();
    return m_error.take();
}

// The third argument of put is the property's default and must equal the one load() uses for that
// name, so that an absent entry restores the same value. Changing a default means changing both
// methods, and initNew() where it sets the property too.
ComError KuvButtonControl::save(PropertyBag& b)
{
    auto put = [&b](const char* name, const QVariant& value, const QVariant& def) {
        bag::write(b, QString::fromLatin1(name), value, def);
    };
    const QVariant noPicture = QVariant::fromValue(QPixmap());
    // Writes a flag as a short, -1 for true and 0 for false, the automation form of a boolean;
    // load() converts it back to bool.
    auto flag = [](bool on) { return QVariant::fromValue<short>(on ? -1 : 0); };
    put("Caption", m_caption, site()->displayName());
    put("PicturePosition", m_picturePosition, int(gbLEFT));
    // The normal picture: saving while the pointer is over the button must not
    // store the hover picture in its place.
    put("Picture", QVariant::fromValue(m_pictureNormal), noPicture);
    put("PictureWidth", m_pictureWidth, 32);
    put("PictureHeight", m_pictureHeight, 32);
    put("PictureSize", m_pictureSize, int(size32x32));
    put("PictureHover", QVariant::fromValue(m_pictureHover), noPicture);
    put("Enabled", enabledProperty(), QVariant()); // always written
    put("Font", font(), site()->font());
    put("MouseIcon", QVariant::fromValue(m_mouseIcon), noPicture);
    // The value and its default are both fixed to short, the type load() asks for; a plain 0 would
    // make an int variant.
    put("MousePointer", QVariant::fromValue<short>(m_mousePointer), QVariant::fromValue<short>(0));
    put("ShowBorderOnFocus", m_showBorderOnFocus, true);
    put("ShowFocusRect", m_showFocusRect, true);
    put("Raised", flag(m_raised), flag(false));
    put("BorderEdged", flag(m_borderEdged), flag(false));
    put("URL", m_url, QString());
    // Stored as the unresolved OLE value, so a system colour stays a reference to the system's
    // setting after reloading.
    put("BackColor", QVariant::fromValue<quint32>(m_backColor), QVariant::fromValue<quint32>(ole::kButtonFace));
    put("ForeColor", QVariant::fromValue<quint32>(m_foreColor), QVariant::fromValue<quint32>(ole::kButtonText));
    return ComError();
}
