#include "console/window/CompanionWindow.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/window/Geometry.h"

namespace pultora {

CompanionWindow::CompanionWindow(ConsoleCore& core, const setting::Place& place, bool& shownFlag, QWidget* owner)
    : QWidget(owner, Qt::Tool), m_core(core), m_place(place), m_shown(shownFlag)
{
    setObjectName(QString::fromLatin1(place.left.section));
    setAttribute(Qt::WA_DeleteOnClose, false);
    const StoredGeometry g = StoredGeometry::read(core, place, {100, 100, 3000, 4000});
    g.applyTo(*this);
    m_shown = true;
}

void CompanionWindow::unload()
{
    StoredGeometry::of(*this).write(m_core, m_place);
    m_shown = false;
    hide();
}

void CompanionWindow::putOnScreen(bool shown)
{
    if (!shown) {
        hide();
        return;
    }
    // The window manager iconifies an owned window with its owner, and the
    // window keeps that state while hidden: shown in it, it would come back
    // iconic and take the owner with it.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
}

} // namespace pultora
