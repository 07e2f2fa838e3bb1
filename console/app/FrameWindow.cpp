/*
 * A bare 800 by 600 main window that takes its title from the core each time it is shown.
 */
#include "console/app/FrameWindow.h"

#include "console/core/ConsoleCore.h"
#include "platform/ui/ScreenText.h"

#include <QCloseEvent>

namespace pultora {

FrameWindow::FrameWindow(ConsoleCore& core) : m_core(core)
{
    setObjectName(QStringLiteral("frm_main"));
    resize(800, 600);
}

void FrameWindow::Show_Main()
{
    setWindowTitle(ui::screenText(m_core.App_Title()));
    show();
}

void FrameWindow::Raise_Main()
{
    // Only a minimized window goes through showNormal, which would also undo a maximized one.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // A second close event must not log another stop.
    if (!m_closed) {
        m_closed = true;
        m_core.Log_StartStop(false);
    }
    event->accept();
}

}
