/*
 * Carries out the main window's requests to its companion windows. BLF calls pass straight to the
 * page and port-list objects, while the toolbar is created here on first showing and tracked by a
 * guarded pointer. Every toolbar call goes through toolbar(), so one that is absent or already
 * unloaded is left alone.
 */
#include "console/toolbar/OperatorPanels.h"

#include "console/blf/BlfPages.h"
#include "console/blf/BlfPortList.h"
#include "console/core/ConsoleCore.h"
#include "console/toolbar/frm_toolbar.h"
#include "console/window/frm_main.h"

namespace pultora {

OperatorPanels::OperatorPanels(ConsoleCore& core, Comm& comm, ComRegistry& registry, BlfPages& pages,
                               BlfPortList& portList, frm_main& main, std::function<void()> openWholeBook)
    : m_core(core),
      m_comm(comm),
      m_registry(registry),
      m_pages(pages),
      m_portList(portList),
      m_main(main),
      m_openWholeBook(std::move(openWholeBook))
{
}

OperatorPanels::~OperatorPanels() { delete m_toolbar; }

frm_toolbar* OperatorPanels::toolbar() const
{
    // An unloaded toolbar lives on until its deferred deletion; treating it as gone lets
    // showToolbar build a new one meanwhile.
    return m_toolbar && !m_toolbar->isUnloaded() ? m_toolbar.data() : nullptr;
}

void OperatorPanels::Show_BLF_Forms() { m_pages.Show_BLF_Forms(); }

void OperatorPanels::showToolbar(QWidget* owner)
{
    if (!toolbar()) {
        // At most one toolbar; none while the console shuts down.
        if (m_core.flags().ShuttingDown)
            return;
        auto* t = new frm_toolbar({m_core, m_comm, m_main, m_registry, m_openWholeBook}, owner ? owner : &m_main);
        m_toolbar = t;
        // Connected before Form_Load, so an unload during loading is caught too. Deletion is
        // deferred because the signal comes from the toolbar itself, whose code may still be
        // running.
        QObject::connect(t, &frm_toolbar::unloaded, t, [t] { t->deleteLater(); });
        t->Form_Load();
        // A toolbar that failed to build is unloaded again and never shown.
        if (!t->isBuilt()) {
            t->Form_Unload();
            return;
        }
    }
    m_toolbar->putOnScreen(true);
}

void OperatorPanels::unloadToolbar()
{
    if (frm_toolbar* t = toolbar())
        t->Form_Unload();
}

void OperatorPanels::unloadBlf(int page) { m_pages.unloadPage(page); }

void OperatorPanels::unloadOthers()
{
    unloadToolbar();
    m_pages.unloadPage(1);
    m_pages.unloadPage(2);
    m_portList.unload();
}

void OperatorPanels::setToolbarOnScreen(bool shown)
{
    if (frm_toolbar* t = toolbar())
        t->putOnScreen(shown);
}

void OperatorPanels::setBlfOnScreen(int page, bool shown) { m_pages.setPageOnScreen(page, shown); }

QWidget* OperatorPanels::toolbarWindow() const { return toolbar(); }

void OperatorPanels::Make_Toolbar_Strings()
{
    // Only a loaded toolbar takes texts: this never loads it.
    if (frm_toolbar* t = toolbar())
        t->Make_Toolbar_Strings();
}

} // namespace pultora
