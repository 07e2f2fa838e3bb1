/*
 * Splits the main window's companion calls between two owners: BLF page calls go to BlfPages,
 * toolbar calls to the placeholder made in attach. Until attach has run, the toolbar calls do
 * nothing and toolbarWindow returns null.
 */
#include "console/blf/BlfCompanions.h"

#include "console/blf/BlfPages.h"
#include "console/blf/BlfPortList.h"
#include "console/window/PlaceholderCompanions.h"
#include "console/window/frm_main.h"

namespace pultora {

BlfCompanions::BlfCompanions(ConsoleCore& core, BlfPages& pages) : m_core(core), m_pages(pages) {}

// Defined here because the unique_ptr needs the complete PlaceholderCompanions type to delete it,
// and the header only declares it.
BlfCompanions::~BlfCompanions() = default;

void BlfCompanions::attach(frm_main& main)
{
    m_pages.attach(main);
    m_toolbar = std::make_unique<PlaceholderCompanions>(m_core, main, &main);
}

void BlfCompanions::Show_BLF_Forms() { m_pages.Show_BLF_Forms(); }

void BlfCompanions::showToolbar(QWidget* owner)
{
    if (m_toolbar)
        m_toolbar->showToolbar(owner);
}

void BlfCompanions::unloadToolbar()
{
    if (m_toolbar)
        m_toolbar->unloadToolbar();
}

void BlfCompanions::unloadBlf(int page) { m_pages.unloadPage(page); }

void BlfCompanions::unloadOthers()
{
    // Each window group is handled separately, so both pages are unloaded even if no toolbar was
    // made or no port list was set.
    if (m_toolbar)
        m_toolbar->unloadOthers();
    m_pages.unloadPage(1);
    m_pages.unloadPage(2);
    if (m_portList)
        m_portList->unload();
}

void BlfCompanions::setToolbarOnScreen(bool shown)
{
    if (m_toolbar)
        m_toolbar->setToolbarOnScreen(shown);
}

void BlfCompanions::setBlfOnScreen(int page, bool shown) { m_pages.setPageOnScreen(page, shown); }

QWidget* BlfCompanions::toolbarWindow() const { return m_toolbar ? m_toolbar->toolbarWindow() : nullptr; }

void BlfCompanions::Make_Toolbar_Strings()
{
    if (m_toolbar)
        m_toolbar->Make_Toolbar_Strings();
}

} // namespace pultora
