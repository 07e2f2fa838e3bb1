/*
 * Stands between a host and one control: ambient changes and keys go in through ComObject,
 * property changes come out as a signal. The control is held by a QPointer and cast anew on each
 * use, so when it has been deleted or is no widget, the geometry calls return 0 or do nothing.
 * Default and Cancel are window shortcuts that end in deliverKey.
 */
#include "platform/com/ComControlSite.h"

#include "platform/com/ComObject.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QShortcut>
#include <QWidget>

ComControlSite::Ambient ComControlSite::defaultAmbient()
{
    Ambient a;
    a.font = QGuiApplication::font();
    a.systemColors = std::make_shared<const SystemColors>(SystemColors::fromApplication());
    return a;
}

ComControlSite::ComControlSite(QObject* control, const QString& name, int index, QObject* parent)
    : ComControlSite(control, name, index, defaultAmbient(), parent)
{
}

ComControlSite::ComControlSite(QObject* control, const QString& name, int index, const Ambient& ambient,
                               QObject* parent)
    : QObject(parent), m_control(control), m_name(name), m_index(index), m_font(ambient.font),
      m_backColor(ambient.backColor), m_userMode(ambient.userMode), m_systemColors(ambient.systemColors),
      m_scaleMode(ambient.scaleMode)
{
    if (!m_systemColors) // an Ambient made without a table: all black, as an empty table is
        m_systemColors = std::make_shared<const SystemColors>();
    if (m_control)
        m_control->setObjectName(index < 0 ? name : name + QLatin1Char('_') + QString::number(index));
    // Comes last, when the fields are filled, because the control may ask for ambient values as
    // soon as it has its site.
    if (ComObject* o = object())
        o->setSite(this);
}

ComControlSite::~ComControlSite()
{
    // Keeps a control that outlives its site from holding a pointer to it. If the control went
    // first, object() is null and nothing is called.
    if (ComObject* o = object())
        o->setSite(nullptr);
}

QWidget* ComControlSite::widget() const { return qobject_cast<QWidget*>(m_control.data()); }

ComObject* ComControlSite::object() const { return qobject_cast<ComObject*>(m_control.data()); }

QString ComControlSite::displayName() const
{
    // Index 0 is an array element too, so only a negative index gives the bare name. Element 7 of
    // "BT_BLF" shows as "BT_BLF(7)", while its objectName is "BT_BLF_7".
    return m_index < 0 ? m_name : m_name + QLatin1Char('(') + QString::number(m_index) + QLatin1Char(')');
}

void ComControlSite::propertyChanged(const QString& name)
{
    emit controlPropertyChanged(name);
}

ComError ComControlSite::navigateHyperlink(const QString& url)
{
    return m_navigate ? m_navigate(url) : ComError();
}

// Passes on only the name of the value, so the setters store the new value before they call this;
// in the other order the control could read the old one.
void ComControlSite::tellAmbient(const QString& name)
{
    if (ComObject* o = object())
        o->ambientChanged(name);
}

void ComControlSite::setAmbientFont(const QFont& f)
{
    m_font = f;
    tellAmbient(ambient::kFont);
}

void ComControlSite::setAmbientBackColor(OleColor c)
{
    m_backColor = c;
    tellAmbient(ambient::kBackColor);
}

void ComControlSite::setUserMode(bool on)
{
    m_userMode = on;
    tellAmbient(ambient::kUserMode);
}

void ComControlSite::setSystemColors(const SystemColors& table)
{
    setSystemColors(std::make_shared<const SystemColors>(table));
}

void ComControlSite::setSystemColors(std::shared_ptr<const SystemColors> table)
{
    // A null table is ignored and the present one kept. systemColors() dereferences the pointer
    // without a check, so it must never become null.
    if (table)
        m_systemColors = std::move(table);
}

double ComControlSite::toUnit(int pixels, bool horizontal) const
{
    if (m_scaleMode == Pixels)
        return pixels;
    // Each axis has its own factor, as a screen's horizontal and vertical resolution can differ.
    const QWidget* w = widget();
    return twips::fromPixels(pixels, horizontal ? twips::perPixelX(w) : twips::perPixelY(w));
}

int ComControlSite::toPixels(double units, bool horizontal) const
{
    if (m_scaleMode == Pixels)
        return twips::roundHalfEven(units);
    const QWidget* w = widget();
    return twips::toPixels(units, horizontal ? twips::perPixelX(w) : twips::perPixelY(w));
}

double ComControlSite::left() const { return widget() ? toUnit(widget()->x(), true) : 0; }
double ComControlSite::top() const { return widget() ? toUnit(widget()->y(), false) : 0; }
double ComControlSite::width() const { return widget() ? toUnit(widget()->width(), true) : 0; }
double ComControlSite::height() const { return widget() ? toUnit(widget()->height(), false) : 0; }

void ComControlSite::setLeft(double v)
{
    // Only one coordinate changes; the other is passed back in pixels as it stands, so it picks up
    // no rounding from a unit conversion.
    if (QWidget* w = widget())
        w->move(toPixels(v, true), w->y());
}

void ComControlSite::setTop(double v)
{
    if (QWidget* w = widget())
        w->move(w->x(), toPixels(v, false));
}

void ComControlSite::setWidth(double v)
{
    // A negative size is raised to 0: in pixel mode, -5 gives width 0.
    if (QWidget* w = widget())
        w->resize(std::max(0, toPixels(v, true)), w->height());
}

void ComControlSite::setHeight(double v)
{
    if (QWidget* w = widget())
        w->resize(w->width(), std::max(0, toPixels(v, false)));
}

// Asks for isHidden rather than isVisible, so a control in a window that is not shown yet still
// counts as visible unless it was itself hidden.
bool ComControlSite::visible() const { return widget() && !widget()->isHidden(); }

void ComControlSite::setVisible(bool on)
{
    if (QWidget* w = widget())
        w->setVisible(on);
}

QString ComControlSite::toolTipText() const { return widget() ? widget()->toolTip() : QString(); }

void ComControlSite::setToolTipText(const QString& t)
{
    if (QWidget* w = widget())
        w->setToolTip(t);
}

void ComControlSite::deliverKey(int keyAscii)
{
    if (ComObject* o = object())
        o->accessKeyPressed(keyAscii);
}

void ComControlSite::setDefault(bool on)
{
    // Setting the same value again neither rebuilds the shortcuts nor tells the control.
    if (on == m_default)
        return;
    m_default = on;
    // The loop takes the pointers by reference so that the array itself is reset and no deleted
    // shortcut stays in it.
    for (QShortcut*& s : m_defaultKeys) {
        delete s;
        s = nullptr;
    }
    QWidget* w = widget();
    if (on && w) {
        // Qt has separate keys for the main Return key and the keypad's Enter, so each needs its
        // own shortcut.
        const Qt::Key keys[2] = {Qt::Key_Return, Qt::Key_Enter};
        for (int i = 0; i < 2; ++i) {
            // The shortcut belongs to the top-level window, so the key works while the focus is on
            // another control there. With this as the connection's context, the connection ends
            // with the site.
            m_defaultKeys[i] = new QShortcut(QKeySequence(keys[i]), w->window());
            m_defaultKeys[i]->setContext(Qt::WindowShortcut);
            connect(m_defaultKeys[i], &QShortcut::activated, this, [this] { deliverKey(13); });
        }
    }
    // Sent when the value is turned off as well, and also for a control without a widget, which
    // gets no shortcuts.
    tellAmbient(ambient::kDisplayAsDefault);
}

void ComControlSite::setCancel(bool on)
{
    if (on == m_cancel)
        return;
    // Works as setDefault does with a single key, but no ambient change is sent to the control.
    m_cancel = on;
    delete m_cancelKey;
    m_cancelKey = nullptr;
    QWidget* w = widget();
    if (on && w) {
        m_cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), w->window());
        m_cancelKey->setContext(Qt::WindowShortcut);
        connect(m_cancelKey, &QShortcut::activated, this, [this] { deliverKey(27); });
    }
}

QObject* ComControlSite::parentObject() const
{
    return widget() ? widget()->parentWidget() : nullptr;
}
