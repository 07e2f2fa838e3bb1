/*
 * Builds and tears down up to three companion windows for a main window, held in QPointers that
 * turn null when a window dies. Opening depends on the core's settings and its ShuttingDown flag,
 * while hiding and showing act just on windows that exist. The shown flags are handed to the
 * windows and are not written here.
 */
#include "StandInCompanions.h"

#include "console/core/ConsoleCore.h"
#include "console/window/frm_main.h"
#include "console/window/CompanionWindow.h"
#include "platform/ui/ScreenText.h"

#include <QApplication>

namespace pultora::testing {

StandInCompanions::StandInCompanions(ConsoleCore& core, frm_main& main) : m_core(core), m_main(main)
{
}

StandInCompanions::~StandInCompanions()
{
    // A window already destroyed along with its parent has nulled its QPointer, so delete does
    // nothing for it.
    delete m_toolbar;
    delete m_blf1;
    delete m_blf2;
}

void StandInCompanions::Show_BLF_Forms()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int page = 1; page <= 2; ++page) {
        const QByteArray section = page == 1 ? "Blf1" : "Blf2";
        if (m_core.GetSetting(section, "BLF_Show") != "1")
            continue;
        QPointer<CompanionWindow>& w = page == 1 ? m_blf1 : m_blf2;
        bool& shown = page == 1 ? m_core.flags().Blf1Shown : m_core.flags().Blf2Shown;
        // A page whose flag is already set is not built again, just put on screen; during shutdown
        // a missing page stays missing.
        if (!shown && !m_core.flags().ShuttingDown) {
            w = new CompanionWindow(m_core, setting::Blf::Window.in(setting::Blf::Page(page)), shown, &m_main);
            w->setWindowTitle(QStringLiteral("BLF %1").arg(page));
        }
        if (w)
            w->putOnScreen(true);
    }
    QApplication::restoreOverrideCursor();
}

void StandInCompanions::showToolbar(QWidget* owner)
{
    if (!m_toolbar) {
        if (m_core.flags().ShuttingDown)
            return;
        m_toolbar = new CompanionWindow(m_core, setting::ToolBar::Window, m_core.flags().ToolbarShown, owner ? owner : &m_main);
        // Comes after the assignment, as the title is set through m_toolbar.
        Make_Toolbar_Strings();
    }
    m_toolbar->putOnScreen(true);
}

void StandInCompanions::unloadWindow(QPointer<CompanionWindow>& w)
{
    if (!w)
        return;
    // Unloads before deleting. The parameter is a reference, so the member itself is null
    // afterwards and a second unload returns early.
    w->unload();
    delete w;
}

void StandInCompanions::unloadToolbar() { unloadWindow(m_toolbar); }

void StandInCompanions::unloadBlf(int page)
{
    if (page == 1)
        unloadWindow(m_blf1);
    else if (page == 2)
        unloadWindow(m_blf2);
}

void StandInCompanions::unloadOthers()
{
    unloadWindow(m_toolbar);
    unloadWindow(m_blf1);
    unloadWindow(m_blf2);
}

void StandInCompanions::setToolbarOnScreen(bool shown)
{
    if (m_toolbar)
        m_toolbar->putOnScreen(shown);
}

void StandInCompanions::setBlfOnScreen(int page, bool shown)
{
    if (CompanionWindow* w = blf(page))
        w->putOnScreen(shown);
}

void StandInCompanions::Make_Toolbar_Strings()
{
    // The menu captions below are set with or without a toolbar window.
    if (m_toolbar)
        m_toolbar->setWindowTitle(ui::screenText(m_core.lese_Sprache(2000)));
    m_main.setMenuCaption("umltgziel", m_core.GetSetting("Setup", "Forward"));
    m_main.setMenuCaption("umltgchange", m_core.lese_Sprache(2032));
    m_main.setMenuCaption("Nachtziel", m_core.GetSetting("Setup", "Night", "*"));
    m_main.setMenuCaption("Nachtchange", m_core.lese_Sprache(2031));
}

} // namespace pultora::testing
