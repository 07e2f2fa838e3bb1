// What the console core may do to the main window.
#include "console/window/frm_main.h"

#include "console/core/CallBar.h"
#include "console/window/CompanionWindows.h"
#include "console/window/Geometry.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/ScreenText.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QVariant>

namespace pultora {
namespace {

// Labels keep the original bytes in a property beside the converted text they show, so reading a
// label back returns exactly what was set, with no conversion in between. A null label reads as
// empty.
QByteArray labelBytes(const QLabel* l)
{
    return l ? l->property("bytes").toByteArray() : QByteArray();
}

void setLabelBytes(QLabel* l, const QByteArray& text)
{
    if (!l)
        return;
    l->setProperty("bytes", text);
    l->setText(ui::screenText(text));
}

} // namespace

void frm_main::setStatusLine(const QByteArray& text) { setLabelBytes(m_statusB, text); }
QByteArray frm_main::statusLine() const { return labelBytes(m_statusB); }

// Lines run from 0 to 2. Any other number is ignored here and reads as empty in statusLabel.
void frm_main::setStatusLabel(int line, const QByteArray& text)
{
    if (line >= 0 && line < 3)
        setLabelBytes(m_status[line], text);
}

QByteArray frm_main::statusLabel(int line) const
{
    return line >= 0 && line < 3 ? labelBytes(m_status[line]) : QByteArray();
}

// There are two display lines, 0 and 1; other numbers are ignored.
void frm_main::setDisplayLine(int line, const QByteArray& text)
{
    if (line >= 0 && line < 2)
        setLabelBytes(m_disp[line], text);
}

QByteArray frm_main::displayLine(int line) const
{
    return line >= 0 && line < 2 ? labelBytes(m_disp[line]) : QByteArray();
}

// The colour has red in its lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. A
// set top bit marks a system colour, and all of those are shown as the application's button
// colour.
void frm_main::setDisplayFrameColor(quint32 oleColor)
{
    QPalette p = m_frame1->palette();
    if (oleColor & 0x80000000u)
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    else
        p.setColor(QPalette::Window, QColor(int(oleColor & 0xFF), int((oleColor >> 8) & 0xFF), int((oleColor >> 16) & 0xFF)));
    m_frame1->setPalette(p);
}

void frm_main::setIndicatorVisible(int index, bool shown)
{
    if (index < 0 || index > 9)
        return;
    // The wanted state is remembered separately, because a label's isVisible() is false whenever
    // its window is hidden.
    m_indicatorShown[index] = shown;
    m_lmPic[index]->setVisible(shown);
}

bool frm_main::indicatorVisible(int index) const
{
    return index >= 0 && index <= 9 && m_indicatorShown[index];
}

// The caption is stored before the control is touched, since the button may be null when it could
// not be created; speedButtonCaption then still answers correctly. Visibility is handled the same
// way.
void frm_main::setSpeedButtonCaption(const QByteArray& caption)
{
    m_speedCaption = caption;
    if (m_speedBt)
        m_speedBt->setProperty("Caption", ui::screenText(caption));
}

QByteArray frm_main::speedButtonCaption() const { return m_speedCaption; }

void frm_main::setSpeedButtonVisible(bool shown)
{
    m_speedVisible = shown;
    if (m_speedBt)
        m_speedBt->setVisible(shown);
}

bool frm_main::speedButtonVisible() const { return m_speedVisible; }

bool frm_main::setMenuCaption(const QByteArray& key, const QByteArray& caption)
{
    return setMenuText(key, ui::screenText(caption));
}

QByteArray frm_main::menuCaption(const QByteArray& key) const
{
    return ui::bytesFromScreen(menuText(key));
}

// The result tells whether the key exists, not whether the text changed. The other menu setters
// follow the same rule, and an unknown key changes nothing.
bool frm_main::setMenuText(const QByteArray& key, const QString& text)
{
    ui::MenuItem* it = m_menuBar->find(key);
    if (it)
        it->setText(text);
    return it != nullptr;
}

QString frm_main::menuText(const QByteArray& key) const
{
    ui::MenuItem* it = m_menuBar->find(key);
    return it ? it->text() : QString();
}

bool frm_main::setMenuVisible(const QByteArray& key, bool shown)
{
    ui::MenuItem* it = m_menuBar->find(key);
    if (it)
        it->setVisible(shown);
    return it != nullptr;
}

bool frm_main::setMenuEnabled(const QByteArray& key, bool enabled)
{
    ui::MenuItem* it = m_menuBar->find(key);
    if (it)
        it->setEnabled(enabled);
    return it != nullptr;
}

// Calls are not counted: one call with false ends the wait pointer however often it was switched
// on.
void frm_main::setBusyPointer(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frm_main::bringToFront()
{
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

CallBar& frm_main::callBar() { return *m_callBar; }

QByteArray frm_main::MainTitle() const { return ui::bytesFromScreen(windowTitle()); }

// The values are cut to whole twips by the conversion to int.
TwipsRect frm_main::MainGeometry() const
{
    const StoredGeometry g = StoredGeometry::of(*this);
    return TwipsRect{int(g.left), int(g.top), int(g.width), int(g.height)};
}

std::optional<TwipsRect> frm_main::ToolbarGeometry() const
{
    const QWidget* toolbar = m_companions.toolbarWindow();
    // A toolbar that exists but is hidden counts as having no place, so callers must handle an
    // empty result in both cases.
    if (!toolbar || !toolbar->isVisible())
        return std::nullopt;
    const StoredGeometry g = StoredGeometry::of(*toolbar);
    return TwipsRect{int(g.left), int(g.top), int(g.width), int(g.height)};
}

} // namespace pultora
