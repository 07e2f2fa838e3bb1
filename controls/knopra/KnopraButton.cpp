// Properties, persistence and the dispatch methods of KnopraButton.
#include "controls/knopra/KnopraButton.h"

#include "controls/knopra/KnopraErrors.h"
#include "platform/com/ComDataObject.h"
#include "platform/com/ComDispatch.h"
#include "platform/ui/MousePointer.h"

#include <QCoreApplication>
#include <QShortcut>

using namespace knopra;

namespace {
// Holds the button's properties, stores them to a bag and reads them back. A setter writes its
// member, tells the site through notify and, if the change can be seen, calls repaintButton, which
// draws at once or leaves the drawing to the next paint. Failures are not returned by setters:
// they are raised into m_error, which initNew and load empty at their start and hand back at their
// end. Those two write the members directly, then apply the shortcuts and repaint once. The
// defaults stand in setDefaults, load and save and have to agree in all three.
const QString kDefaultPrefix = QStringLiteral("[ALT+");
const QString kDefaultSuffix = QStringLiteral("]");

// Leading and trailing blanks off, as the stored texts are compared.
QString trimBlanks(const QString& s)
{
    // Only the space character counts, unlike QString::trimmed, which takes tabs too. "  a b "
    // gives b = 2 and e = 5, so mid(2, 3) returns "a b"; a text of blanks alone ends with b equal
    // to e and gives an empty one.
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

// Compares cache keys, not pixels: copies of one QPixmap share the key, and two null pictures are
// equal. The same image loaded twice counts as different, which costs no more than an extra
// repaint.
bool samePicture(const QPixmap& a, const QPixmap& b)
{
    return a.isNull() ? b.isNull() : !b.isNull() && a.cacheKey() == b.cacheKey();
}

// Empty or blank text is valid and means no access key. Otherwise the first character must be an
// ASCII letter or digit, so an umlaut or a sign is refused. The text is looked at untrimmed:
// setAccessKey trims it before the call.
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

// The shortcuts are children of the top window, not of the button, and would outlive it. If the
// window has already deleted them, the QPointers are null and delete does nothing.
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

// On the drawing path the result is false while an error waits in m_error, be it from this draw or
// an earlier one; the setters ignore the result and leave the error in the slot. In design mode a
// hidden button is drawn all the same.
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
    // processEvents can run handlers that write to this same button before the current write
    // returns. The setters store and notify first, so such a nested call finds the new value.
    if (DrawButton() && isVisible())
        QCoreApplication::processEvents();
    return !m_error.pending();
}

bool KnopraButton::labelShown() const { return !m_AccessKey.isEmpty() && m_AccessKeyAlignment != kprNotDisplayed; }

// Qt sets WA_ForceDisabled when the widget itself is disabled, while isEnabled() is also false
// under a disabled parent. A button in a disabled frame thus still counts as enabled here, in the
// setters and in save.
bool KnopraButton::surfaceEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

// Rebuilds the shortcuts from m_AccessKey. The old ones go first, because two shortcuts with the
// same keys in one window make Qt report them as ambiguous, and neither activates.
void KnopraButton::applyAccessKeys()
{
    for (const QPointer<QShortcut>& sc : std::as_const(m_accessShortcuts))
        delete sc.data();
    m_accessShortcuts.clear();
    if (m_AccessKey.isEmpty())
        return;
    // load takes the key from the bag without the setter's check, so the range is tested here:
    // blanks, control characters and anything beyond ASCII get no shortcut. An empty key has
    // already left above, which keeps at(0) within the text.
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
        // The handler gets the character as typed: for the access key k, key is 75 and the plain
        // Alt form passes 75 + 32 = 107, a small k, while Alt+Shift passes 75. A digit such as 5
        // passes 53 in both cases.
        const int ascii = (mods & Qt::ShiftModifier) ? key : ((key >= 'A' && key <= 'Z') ? key + 32 : key);
        connect(sc, &QShortcut::activated, this, [this, ascii] {
            // Since the window hears the keys, a button on a hidden page is called too and has to
            // stay silent.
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

// Trims, cuts to one character and checks before anything is stored: " kl" becomes k, blank text
// removes the key, and a refused character raises the error and leaves the old key and shortcuts
// in place.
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

// No labelShown test here, unlike prefix and suffix: this value decides whether the label shows,
// so switching it off must still repaint to remove the label.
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
    // A size below 2 is refused and the old one kept, with no notification; the type caps it at
    // 255.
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
    // The disabled colours show only on a disabled button, so a change made while it is enabled
    // waits for the repaint that setEnabledProperty makes.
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

// Makes a setter for one part of the font. The first argument carries name and parameter list, the
// last is a statement on the copy f, which starts as the current font so that the other parts
// stay. It compares before setFont, because afterwards font() is the new one.
#define KNOPRA_FONT_ATTRIBUTE(setter, name, apply)                                                               \
    void KnopraButton::setter                                                                                    \
    {                                                                                                            \
        QFont f = font();                                                                                        \
        apply;                                                                                                   \
        const bool changed = f != font();                                                                        \
        setFont(f);                                                                                              \
        notify(QStringLiteral(name));                                                                            \
        if (changed)                                                                                             \
            repaintButton();                                                                                     \
    }

// The third argument may be a whole statement: setFontSize puts an if there, so a size of 0 or
// less leaves the font as it is but still notifies the site.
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
    // The focus mark matters only with the focus and not pressed; at other times the new value is
    // used by a later draw.
    if (changed && m_HasFocus && !m_Pressed)
        repaintButton();
}

// ---------------------------------------------------------------- persistence

void KnopraButton::setDefaults()
{
    // Writes the members directly, without notifications or repaints; initNew draws once
    // afterwards. The values must match the defaults in load and save: an entry missing from a bag
    // takes the one in load, so a difference could make a reloaded button unlike a new one.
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
    // Empties the slot, so that the result tells of this call and not of an earlier setter.
    m_error.take();
    setDefaults();
    applyAccessKeys();
    repaintButton();
    return m_error.take();
}

// Reads the entries in a fixed order, straight into the members and without notifications. The
// order decides what stays after a failure: if Caption does not convert, font, pictures, enabled
// state and border are already the new ones, while alignments, access key and colours keep their
// old values. Cursor, shortcuts and repaint come after the last entry.
ComError KnopraButton::load(const PropertyBag& b)
{
    m_error.take();
    const QString src = errorSource();
    // Each entry converted to its property's type; the first that does not
    // convert ends the load and what was loaded before stays.
    auto get = [&](const char* name, const QVariant& def, QMetaType type, QVariant* out) {
        const auto entry = b.constFind(QString::fromLatin1(name));
        // A missing entry whose default is of the property's type already
        // needs no conversion: a key copied from key 0 misses most of them.
        if (entry == b.constEnd() && def.metaType() == type) {
            *out = def;
            return true;
        }
        // Reached by stored entries and by defaults of another type, such as the int 6 for the
        // uchar AccessKeySize or the empty QVariant for a picture. On failure the caller leaves
        // with m_error.take().
        const ComError e = dispatch::convert(entry == b.constEnd() ? def : entry.value(), type, out, src);
        if (e.failed())
            m_error.raise(e);
        return e.ok();
    };
    const QMetaType tBool = QMetaType::fromType<bool>(), tInt = QMetaType::fromType<int>(),
                    tStr = QMetaType::fromType<QString>(), tColor = QMetaType::fromType<quint32>(),
                    tPic = QMetaType::fromType<QPixmap>(), tShort = QMetaType::fromType<short>(),
                    tByte = QMetaType::fromType<uchar>();
    QVariant v;
    if (!get("Font", site()->font(), QMetaType::fromType<QFont>(), &v))
        return m_error.take();
    setFont(v.value<QFont>());
    if (!get("MouseIcon", QVariant(), tPic, &v))
        return m_error.take();
    m_MouseIcon = v.value<QPixmap>();
    if (!get("Image", QVariant(), tPic, &v))
        return m_error.take();
    m_Image = v.value<QPixmap>();
    if (!get("ImageDisabled", QVariant(), tPic, &v))
        return m_error.take();
    m_ImageDisabled = v.value<QPixmap>();
    if (!get("Enabled", true, tBool, &v))
        return m_error.take();
    setEnabled(v.toBool());

    struct IntEntry {
        const char* name;
        int def;
        int* target;
    };
    // The int entries are split over three tables because other entries lie between them; joining
    // them would change which members are already loaded when one fails.
    const IntEntry head[] = {{"BorderStyle", kpr3D1, &m_BorderStyle}};
    for (const IntEntry& e : head) {
        if (!get(e.name, e.def, tInt, &v))
            return m_error.take();
        *e.target = v.toInt();
    }
    if (!get("Caption", site()->displayName(), tStr, &v))
        return m_error.take();
    m_Caption = v.toString();
    const IntEntry aligns[] = {{"ImageAlignment", kprAboveText, &m_ImageAlignment},
                               {"Alignment", AlignCenter, &m_Alignment}};
    for (const IntEntry& e : aligns) {
        if (!get(e.name, e.def, tInt, &v))
            return m_error.take();
        *e.target = v.toInt();
    }
    struct BoolEntry {
        const char* name;
        bool def;
        bool* target;
    };
    const BoolEntry flags[] = {{"PressOffset", true, &m_PressOffset},
                               {"TextShadow", false, &m_TextShadow},
                               {"ShowFocus", true, &m_ShowFocus}};
    for (const BoolEntry& e : flags) {
        if (!get(e.name, e.def, tBool, &v))
            return m_error.take();
        *e.target = v.toBool();
    }
    if (!get("AccessKey", QString(), tStr, &v))
        return m_error.take();
    m_AccessKey = v.toString();
    const IntEntry keys[] = {{"AccessKeyAlignment", kprTopRight, &m_AccessKeyAlignment},
                             {"AccessKeyResult", kprFocus, &m_AccessKeyResult}};
    for (const IntEntry& e : keys) {
        if (!get(e.name, e.def, tInt, &v))
            return m_error.take();
        *e.target = v.toInt();
    }
    if (!get("AccessKeySize", 6, tByte, &v))
        return m_error.take();
    m_AccessKeySize = v.value<uchar>();
    if (!get("AccessKeyPrefix", kDefaultPrefix, tStr, &v))
        return m_error.take();
    m_AccessKeyPrefix = v.toString();
    if (!get("AccessKeySuffix", kDefaultSuffix, tStr, &v))
        return m_error.take();
    m_AccessKeySuffix = v.toString();
    struct ColorEntry {
        const char* name;
        quint32 def;
        quint32* target;
    };
    const ColorEntry colors[] = {
        {"BackColor", ole::kButtonFace, &m_BackColor},
        {"BackColorDisabled", ole::kButtonFace, &m_BackColorDisabled},
        {"ForeColor", ole::kButtonText, &m_ForeColor},
        {"ForeColorDisabled", ole::kGrayText, &m_ForeColorDisabled},
        {"DarkBorderColor", ole::k3DDarkShadow, &m_DarkBorderColor},
        {"DarkBorderColorDisabled", ole::kGrayText, &m_DarkBorderColorDisabled},
        {"LightBorderColor", ole::kButtonHighlight, &m_LightBorderColor},
        {"LightBorderColorDisabled", ole::kGrayText, &m_LightBorderColorDisabled},
    };
    for (const ColorEntry& e : colors) {
        if (!get(e.name, QVariant::fromValue<quint32>(e.def), tColor, &v))
            return m_error.take();
        *e.target = v.value<quint32>();
    }
    if (!get("MousePointer", 0, tShort, &v))
        return m_error.take();
    m_MousePointer = v.value<short>();
    if (!get("OLEDropMode", 0, tShort, &v))
        return m_error.take();
    m_OLEDropMode = v.value<short>();
    // What setOleDropMode and setMousePointer do besides storing has to be repeated here, as load
    // writes their members itself.
    setAcceptDrops(m_OLEDropMode != 0);
    applyCursor();

    m_HasImage = !m_Image.isNull();
    m_HasImageDisabled = !m_ImageDisabled.isNull();
    applyAccessKeys();
    // One draw serves the whole load. A button hidden at run time only has its numbers checked
    // here, and a failure of that check comes back as the result.
    repaintButton();
    return m_error.take();
}

// Hands bag::write each value together with its default, in the same pairs that load uses. The
// result is a default-made ComError, whatever was written.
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
    // The enum is cast to int so that value and default have the same type in their QVariants;
    // fromValue<uchar> and fromValue<short> serve the same end below.
    put("BorderStyle", m_BorderStyle, int(kpr3D1));
    put("Caption", m_Caption, site()->displayName());
    // Saves the button's own switch, so a parent that is disabled at that moment is not written
    // into it.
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
