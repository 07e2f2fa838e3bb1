// Properties, persistence and the dispatch methods of KnopraButton.
#include "controls/knopra/KnopraButton.h"

#include "controls/knopra/KnopraBagReader.h"
#include "controls/knopra/KnopraErrors.h"
#include "platform/com/ComDataObject.h"
#include "platform/com/ComDispatch.h"
#include "platform/ui/MousePointer.h"

#include <QCoreApplication>
#include <QShortcut>

using namespace knopra;

namespace {
const QString kDefaultPrefix = QStringLiteral("[ALT+");
const QString kDefaultSuffix = QStringLiteral("]");

// Leading and trailing blanks off, as the stored texts are compared.
QString trimBlanks(const QString& s)
{
    int b = 0, e = int(s.size());
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

// Stores a written value; true when it differs from the one held. A write of
// the value held already changes nothing on screen, so it is not repainted.
template <class T>
bool changeTo(T& member, const T& value)
{
    const bool changed = !(member == value);
    member = value;
    return changed;
}

bool samePicture(const QPixmap& a, const QPixmap& b)
{
    return a.isNull() ? b.isNull() : !b.isNull() && a.cacheKey() == b.cacheKey();
}

bool isValidAccessKey(const QString& key)
{
    if (trimBlanks(key).isEmpty())
        return true;
    const char16_t c = key.at(0).unicode();
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

KnopraButton::KnopraButton(QWidget* parent)
    : QWidget(parent), m_AccessKeyPrefix(kDefaultPrefix), m_AccessKeySuffix(kDefaultSuffix),
      m_ForeColor(ole::kButtonText), m_ForeColorDisabled(ole::kGrayText), m_BackColor(ole::kButtonFace),
      m_BackColorDisabled(ole::kButtonFace), m_LightBorderColor(ole::kButtonHighlight),
      m_LightBorderColorDisabled(ole::kGrayText), m_DarkBorderColorDisabled(ole::kGrayText),
      m_DarkBorderColor(ole::k3DDarkShadow), m_drawColor(ole::kButtonText)
{
    setFocusPolicy(Qt::StrongFocus);
}

KnopraButton::~KnopraButton()
{
    for (const QPointer<QShortcut>& sc : std::as_const(m_accessShortcuts))
        delete sc.data();
}

// ---------------------------------------------------------------- helpers

ComSite* KnopraButton::site() const { return m_site.get(); }

void KnopraButton::setSite(ComSite* s) { m_site.set(s); }

QString KnopraButton::errorSource() const { return QStringLiteral("KnopraButton: ") + site()->displayName(); }

void KnopraButton::notify(const QString& name) { site()->propertyChanged(name); }

bool KnopraButton::repaintButton()
{
    // At run time a button off the screen (a key being built on its hidden
    // page) is drawn once, by the paint that shows it, and lets no events
    // run: nothing of it can show before. Only the numbers the draw could
    // overflow on are checked now, so that such a failure still reaches the
    // writer.
    if (!isVisible() && site()->userMode()) {
        m_drawPending = true;
        return numbersFit();
    }
    if (DrawButton() && isVisible())
        QCoreApplication::processEvents();
    return !m_error.pending();
}

bool KnopraButton::labelShown() const { return !m_AccessKey.isEmpty() && m_AccessKeyAlignment != kprNotDisplayed; }

bool KnopraButton::surfaceEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void KnopraButton::applyAccessKeys()
{
    for (const QPointer<QShortcut>& sc : std::as_const(m_accessShortcuts))
        delete sc.data();
    m_accessShortcuts.clear();
    if (m_AccessKey.isEmpty())
        return;
    const char16_t c = m_AccessKey.at(0).unicode();
    if (c < 0x21 || c > 0x7E)
        return;
    // Qt's key codes of printable ASCII are the characters, letters in capitals.
    const int key = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    // Alt and Alt+Shift both reach the key; the shortcut sits on the window so
    // that a disabled button still hears it (it repaints and does nothing else).
    QWidget* host = window();
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        auto* sc = new QShortcut(QKeySequence(QKeyCombination(mods, Qt::Key(key))), host);
        sc->setContext(Qt::WindowShortcut);
        const int ascii = (mods & Qt::ShiftModifier) ? key : ((key >= 'A' && key <= 'Z') ? key + 32 : key);
        connect(sc, &QShortcut::activated, this, [this, ascii] {
            if (!isVisible())
                return;
            if (surfaceEnabled())
                setFocus(Qt::ShortcutFocusReason);
            accessKeyPressed(ascii);
            m_error.take(); // errors of a surface notification stay with it
        });
        m_accessShortcuts << sc;
    }
}

void KnopraButton::applyCursor() { cursors::applyMousePointer(this, m_MousePointer, m_MouseIcon); }

// ---------------------------------------------------------------- methods

void KnopraButton::Refresh() { repaintButton(); }

// ---------------------------------------------------------------- properties

QString KnopraButton::accessKey() const { return trimBlanks(m_AccessKey); }

void KnopraButton::setAccessKey(const QString& key)
{
    QString k = trimBlanks(key);
    if (k.size() > 1)
        k = k.left(1);
    if (!isValidAccessKey(k)) {
        m_error.raise(invalidAccessKey(errorSource()));
        return;
    }
    const bool changed = changeTo(m_AccessKey, k);
    notify(QStringLiteral("AccessKey"));
    applyAccessKeys();
    if (changed)
        repaintButton();
}

void KnopraButton::setAccessKeyAlignment(int v)
{
    const bool changed = changeTo(m_AccessKeyAlignment, v);
    notify(QStringLiteral("AccessKeyAlignment"));
    if (changed)
        repaintButton();
}

void KnopraButton::setAccessKeyPrefix(const QString& v)
{
    const bool changed = changeTo(m_AccessKeyPrefix, v);
    notify(QStringLiteral("AccessKeyPrefix"));
    if (changed && labelShown())
        repaintButton();
}

void KnopraButton::setAccessKeySuffix(const QString& v)
{
    const bool changed = changeTo(m_AccessKeySuffix, v);
    notify(QStringLiteral("AccessKeySuffix"));
    if (changed && labelShown())
        repaintButton();
}

void KnopraButton::setAccessKeyResult(int v)
{
    m_AccessKeyResult = v;
    notify(QStringLiteral("AccessKeyResult"));
}

void KnopraButton::setAccessKeySize(uchar v)
{
    if (v < 2) {
        m_error.raise(accessKeySizeTooSmall(errorSource()));
        return;
    }
    const bool changed = changeTo(m_AccessKeySize, v);
    notify(QStringLiteral("AccessKeySize"));
    if (changed && labelShown())
        repaintButton();
}

void KnopraButton::setAlignment(int v)
{
    const bool changed = changeTo(m_Alignment, v);
    notify(QStringLiteral("Alignment"));
    if (changed)
        repaintButton();
}

void KnopraButton::setBackColor(quint32 v)
{
    const bool changed = changeTo(m_BackColor, v);
    notify(QStringLiteral("BackColor"));
    if (changed)
        repaintButton();
}

void KnopraButton::setBackColorDisabled(quint32 v)
{
    const bool changed = changeTo(m_BackColorDisabled, v);
    notify(QStringLiteral("BackColorDisabled"));
    if (changed && !surfaceEnabled())
        repaintButton();
}

void KnopraButton::setBorderStyle(int v)
{
    const bool changed = changeTo(m_BorderStyle, v);
    notify(QStringLiteral("BorderStyle"));
    if (changed)
        repaintButton();
}

void KnopraButton::setCaption(const QString& v)
{
    const bool changed = changeTo(m_Caption, v);
    notify(QStringLiteral("Caption"));
    if (changed)
        repaintButton();
}

void KnopraButton::setDarkBorderColor(quint32 v)
{
    const bool changed = changeTo(m_DarkBorderColor, v);
    notify(QStringLiteral("DarkBorderColor"));
    if (changed)
        repaintButton();
}

void KnopraButton::setDarkBorderColorDisabled(quint32 v)
{
    const bool changed = changeTo(m_DarkBorderColorDisabled, v);
    notify(QStringLiteral("DarkBorderColorDisabled"));
    if (changed && !surfaceEnabled())
        repaintButton();
}

bool KnopraButton::enabledProperty() const { return surfaceEnabled(); }

void KnopraButton::setEnabledProperty(bool v)
{
    const bool changed = surfaceEnabled() != v;
    setEnabled(v);
    notify(QStringLiteral("Enabled"));
    if (changed)
        repaintButton();
}

void KnopraButton::setFontProperty(const QFont& f)
{
    const bool changed = font() != f;
    setFont(f);
    notify(QStringLiteral("Font"));
    if (changed)
        repaintButton();
}

#define KNOPRA_FONT_ATTRIBUTE(setter, name, apply)                                                               \
    void KnopraButton::setter                                                                                    \
    {                                                                                                            \
        QFont f = font();                                                                                        \
        apply;                                                                                                   \
        const bool changed = f != font();                                                                        \
        /* Setting the font it has would still resolve and keep a copy of it. */                                 \
        if (changed || !testAttribute(Qt::WA_SetFont))                                                           \
            setFont(f);                                                                                          \
        notify(QStringLiteral(name));                                                                            \
        if (changed)                                                                                             \
            repaintButton();                                                                                     \
    }

KNOPRA_FONT_ATTRIBUTE(setFontBold(bool v), "FontBold", f.setBold(v))
KNOPRA_FONT_ATTRIBUTE(setFontItalic(bool v), "FontItalic", f.setItalic(v))
KNOPRA_FONT_ATTRIBUTE(setFontName(const QString& v), "FontName", f.setFamily(v))
KNOPRA_FONT_ATTRIBUTE(setFontSize(float v), "FontSize", if (v > 0) f.setPointSizeF(double(v)))
KNOPRA_FONT_ATTRIBUTE(setFontStrikethru(bool v), "FontStrikethru", f.setStrikeOut(v))
KNOPRA_FONT_ATTRIBUTE(setFontUnderline(bool v), "FontUnderline", f.setUnderline(v))
#undef KNOPRA_FONT_ATTRIBUTE

void KnopraButton::setForeColor(quint32 v)
{
    const bool changed = changeTo(m_ForeColor, v);
    notify(QStringLiteral("ForeColor"));
    if (changed)
        repaintButton();
}

void KnopraButton::setForeColorDisabled(quint32 v)
{
    const bool changed = changeTo(m_ForeColorDisabled, v);
    notify(QStringLiteral("ForeColorDisabled"));
    if (changed && !surfaceEnabled())
        repaintButton();
}

void KnopraButton::setImageDisabled(const QPixmap& p)
{
    const bool changed = !samePicture(m_ImageDisabled, p);
    m_ImageDisabled = p;
    m_HasImageDisabled = !p.isNull();
    notify(QStringLiteral("ImageDisabled"));
    if (changed)
        repaintButton();
}

void KnopraButton::setImage(const QPixmap& p)
{
    const bool changed = !samePicture(m_Image, p);
    m_Image = p;
    m_HasImage = !p.isNull();
    notify(QStringLiteral("Image"));
    if (changed)
        repaintButton();
}

void KnopraButton::setImageAlignment(int v)
{
    const bool changed = changeTo(m_ImageAlignment, v);
    notify(QStringLiteral("ImageAlignment"));
    if (changed)
        repaintButton();
}

void KnopraButton::setLightBorderColor(quint32 v)
{
    const bool changed = changeTo(m_LightBorderColor, v);
    notify(QStringLiteral("LightBorderColor"));
    if (changed)
        repaintButton();
}

void KnopraButton::setLightBorderColorDisabled(quint32 v)
{
    const bool changed = changeTo(m_LightBorderColorDisabled, v);
    notify(QStringLiteral("LightBorderColorDisabled"));
    if (changed && !surfaceEnabled())
        repaintButton();
}

void KnopraButton::setMouseIcon(const QPixmap& p)
{
    m_MouseIcon = p;
    applyCursor();
    notify(QStringLiteral("MouseIcon"));
}

void KnopraButton::setMousePointer(short v)
{
    m_MousePointer = v;
    applyCursor();
    notify(QStringLiteral("MousePointer"));
}

void KnopraButton::setOleDropMode(short v)
{
    m_OLEDropMode = v;
    setAcceptDrops(v != 0);
    notify(QStringLiteral("OLEDropMode"));
}

void KnopraButton::setPressOffset(bool v)
{
    const bool changed = changeTo(m_PressOffset, v);
    notify(QStringLiteral("PressOffset"));
    if (changed && m_Pressed)
        repaintButton();
}

void KnopraButton::setTextShadow(bool v)
{
    const bool changed = changeTo(m_TextShadow, v);
    notify(QStringLiteral("TextShadow"));
    if (changed)
        repaintButton();
}

void KnopraButton::setShowFocus(bool v)
{
    const bool changed = changeTo(m_ShowFocus, v);
    notify(QStringLiteral("ShowFocus"));
    if (changed && m_HasFocus && !m_Pressed)
        repaintButton();
}

// ---------------------------------------------------------------- persistence

void KnopraButton::setDefaults()
{
    setFont(site()->font());
    m_Caption = site()->displayName();
    m_PressOffset = true;
    m_ShowFocus = true;
    m_BorderStyle = kpr3D1;
    m_ImageAlignment = kprAboveText;
    m_Alignment = AlignCenter;
    m_TextShadow = false;
    m_AccessKeyAlignment = kprTopRight;
    m_AccessKeyResult = kprFocus;
    m_AccessKeySize = 6;
    m_AccessKeyPrefix = kDefaultPrefix;
    m_AccessKeySuffix = kDefaultSuffix;
    m_BackColor = ole::kButtonFace;
    m_BackColorDisabled = ole::kButtonFace;
    m_ForeColor = ole::kButtonText;
    m_ForeColorDisabled = ole::kGrayText;
    m_DarkBorderColor = ole::k3DDarkShadow;
    m_DarkBorderColorDisabled = ole::kGrayText;
    m_LightBorderColor = ole::kButtonHighlight;
    m_LightBorderColorDisabled = ole::kGrayText;
    m_AccessKey.clear();
}

ComError KnopraButton::initNew()
{
    m_error.take();
    setDefaults();
    applyAccessKeys();
    repaintButton();
    return m_error.take();
}

ComError KnopraButton::load(const PropertyBag& b)
{
    m_error.take();
    // Each entry converted to its property's type; the first that does not
    // convert ends the load and what was loaded before stays.
    knopra::BagReader r(b, m_error, [this] { return errorSource(); });
    QFont font;
    if (!r.readOr(u"Font", [this] { return site()->font(); }, &font))
        return m_error.take();
    setFont(font);
    const QPixmap none;
    if (!r.read(u"MouseIcon", none, &m_MouseIcon) || !r.read(u"Image", none, &m_Image) ||
        !r.read(u"ImageDisabled", none, &m_ImageDisabled))
        return m_error.take();
    bool enabled = true;
    if (!r.read(u"Enabled", true, &enabled))
        return m_error.take();
    setEnabled(enabled);

    if (!r.read(u"BorderStyle", int(kpr3D1), &m_BorderStyle) ||
        !r.readOr(u"Caption", [this] { return site()->displayName(); }, &m_Caption) ||
        !r.read(u"ImageAlignment", int(kprAboveText), &m_ImageAlignment) ||
        !r.read(u"Alignment", int(AlignCenter), &m_Alignment) ||
        !r.read(u"PressOffset", true, &m_PressOffset) ||
        !r.read(u"TextShadow", false, &m_TextShadow) ||
        !r.read(u"ShowFocus", true, &m_ShowFocus) ||
        !r.read(u"AccessKey", QString(), &m_AccessKey) ||
        !r.read(u"AccessKeyAlignment", int(kprTopRight), &m_AccessKeyAlignment) ||
        !r.read(u"AccessKeyResult", int(kprFocus), &m_AccessKeyResult) ||
        !r.read(u"AccessKeySize", uchar(6), &m_AccessKeySize) ||
        !r.read(u"AccessKeyPrefix", kDefaultPrefix, &m_AccessKeyPrefix) ||
        !r.read(u"AccessKeySuffix", kDefaultSuffix, &m_AccessKeySuffix))
        return m_error.take();
    struct ColorEntry {
        QStringView name;
        quint32 def;
        quint32* target;
    };
    const ColorEntry colors[] = {
        {u"BackColor", ole::kButtonFace, &m_BackColor},
        {u"BackColorDisabled", ole::kButtonFace, &m_BackColorDisabled},
        {u"ForeColor", ole::kButtonText, &m_ForeColor},
        {u"ForeColorDisabled", ole::kGrayText, &m_ForeColorDisabled},
        {u"DarkBorderColor", ole::k3DDarkShadow, &m_DarkBorderColor},
        {u"DarkBorderColorDisabled", ole::kGrayText, &m_DarkBorderColorDisabled},
        {u"LightBorderColor", ole::kButtonHighlight, &m_LightBorderColor},
        {u"LightBorderColorDisabled", ole::kGrayText, &m_LightBorderColorDisabled},
    };
    for (const ColorEntry& e : colors)
        if (!r.read(e.name, e.def, e.target))
            return m_error.take();
    if (!r.read(u"MousePointer", short(0), &m_MousePointer) ||
        !r.read(u"OLEDropMode", short(0), &m_OLEDropMode))
        return m_error.take();
    setAcceptDrops(m_OLEDropMode != 0);
    // The default pointer on a button that has no cursor of its own is
    // already what unsetting the cursor would give.
    if (m_MousePointer != 0 || testAttribute(Qt::WA_SetCursor))
        applyCursor();

    m_HasImage = !m_Image.isNull();
    m_HasImageDisabled = !m_ImageDisabled.isNull();
    applyAccessKeys();
    repaintButton();
    return m_error.take();
}

ComError KnopraButton::save(PropertyBag& b)
{
    auto put = [&b](const char* name, const QVariant& value, const QVariant& def) {
        bag::write(b, QString::fromLatin1(name), value, def);
    };
    auto color = [](quint32 c) { return QVariant::fromValue<quint32>(c); };
    put("Font", font(), site()->font());
    put("Image", QVariant::fromValue(m_Image), QVariant::fromValue(QPixmap()));
    put("ImageDisabled", QVariant::fromValue(m_ImageDisabled), QVariant::fromValue(QPixmap()));
    put("MouseIcon", QVariant::fromValue(m_MouseIcon), QVariant::fromValue(QPixmap()));
    put("BorderStyle", m_BorderStyle, int(kpr3D1));
    put("Caption", m_Caption, site()->displayName());
    put("Enabled", surfaceEnabled(), true);
    put("ImageAlignment", m_ImageAlignment, int(kprAboveText));
    put("Alignment", m_Alignment, int(AlignCenter));
    put("PressOffset", m_PressOffset, true);
    put("TextShadow", m_TextShadow, false);
    put("ShowFocus", m_ShowFocus, true);
    put("AccessKey", m_AccessKey, QString());
    put("AccessKeyAlignment", m_AccessKeyAlignment, int(kprTopRight));
    put("AccessKeyResult", m_AccessKeyResult, int(kprFocus));
    put("AccessKeySize", QVariant::fromValue<uchar>(m_AccessKeySize), QVariant::fromValue<uchar>(6));
    put("AccessKeyPrefix", m_AccessKeyPrefix, kDefaultPrefix);
    put("AccessKeySuffix", m_AccessKeySuffix, kDefaultSuffix);
    put("BackColor", color(m_BackColor), color(ole::kButtonFace));
    put("BackColorDisabled", color(m_BackColorDisabled), color(ole::kButtonFace));
    put("ForeColor", color(m_ForeColor), color(ole::kButtonText));
    put("ForeColorDisabled", color(m_ForeColorDisabled), color(ole::kGrayText));
    put("DarkBorderColor", color(m_DarkBorderColor), color(ole::k3DDarkShadow));
    put("DarkBorderColorDisabled", color(m_DarkBorderColorDisabled), color(ole::kGrayText));
    put("LightBorderColor", color(m_LightBorderColor), color(ole::kButtonHighlight));
    put("LightBorderColorDisabled", color(m_LightBorderColorDisabled), color(ole::kGrayText));
    put("MousePointer", QVariant::fromValue<short>(m_MousePointer), QVariant::fromValue<short>(0));
    put("OLEDropMode", QVariant::fromValue<short>(m_OLEDropMode), QVariant::fromValue<short>(0));
    return ComError();
}
