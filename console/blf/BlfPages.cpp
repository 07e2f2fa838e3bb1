// Opening, showing, hiding and closing the two pages, and the bold setting.
#include "console/blf/BlfPages.h"

#include "console/blf/BlfKeyFile.h"
#include "console/blf/frm_Blf.h"
#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/intake/BlfStatus.h"
#include "console/window/frm_main.h"
#include "platform/com/ComControlSite.h"
#include "platform/com/ComDispatch.h"
#include "platform/ui/FrameExtents.h"
#include "platform/ui/ScreenText.h"

#include <QCoreApplication>
#include <QWidget>

namespace pultora {

BlfPages::BlfPages(ConsoleCore& core, BlfStatus& status, ComRegistry& registry)
    : askFrame([](QWidget* window) { return ui::requestFrameExtents(window); }),
      m_core(core), m_status(status), m_registry(registry)
{
}

BlfPages::~BlfPages()
{
    for (QPointer<frm_Blf>& p : m_pages)
        delete p.data();
}

int BlfPages::ListRows() const
{
    const int rows = mainWindow ? mainWindow->BlfKeysPerColumn() : 25;
    return rows < 25 ? 25 : rows;
}

double BlfPages::WorkAreaWidth() const { return mainWindow ? mainWindow->WorkAreaWidth() : 0; }

bool& BlfPages::shownFlag(int page) { return page == 2 ? m_core.flags().Blf2Shown : m_core.flags().Blf1Shown; }

BlfKeyTable& BlfPages::keys(int page) { return m_tables[index(page)]; }

BlfKeyTable& BlfPages::keysOf(const QByteArray& section) { return keys(section.toUpper() == "BLF1" ? 1 : 2); }

frm_Blf* BlfPages::page(int page) const
{
    frm_Blf* p = m_pages[index(page)];
    return p && !p->isUnloaded() ? p : nullptr;
}

void BlfPages::Show_BLF_Forms()
{
    bool wanted[2] = {false, false};
    for (int n = 1; n <= 2; ++n)
        wanted[index(n)] = ValInt(m_core.GetSetting(setting::Blf::BLF_Show.in(setting::Blf::Page(n)))) == 1;
    // The busy pointer is for a page being built, and the walk over all 2,001
    // ports paints only open pages: without them both would only slow the start.
    const bool busy = mainWindow && (wanted[0] || wanted[1]);
    if (busy)
        mainWindow->setBusyPointer(true);
    for (int n = 1; n <= 2; ++n) {
        if (!wanted[index(n)])
            continue;
        // A page whose load is still running (its flag is not set yet) is not loaded twice.
        if (!shownFlag(n) && !page(n)) {
            if (m_core.flags().ShuttingDown)
                continue;
            auto* p = new frm_Blf(*this, n);
            m_pages[index(n)] = p;
            p->Form_Load();
        }
        if (frm_Blf* p = page(n)) {
            p->setWindowState(Qt::WindowNoState);
            p->show();
        }
    }
    if (busy)
        mainWindow->setBusyPointer(false);
    if (page(1) || page(2))
        Refresh_BLF_Status();
}

void BlfPages::Set_BLF_Bold()
{
    for (int n = 1; n <= 2; ++n) {
        if (!shownFlag(n) || !page(n))
            continue;
        const QByteArray section = setting::Blf::Page(n);
        QPointer<frm_Blf> p = page(n);
        p->setWindowTitle(m_core.settings().text(setting::Blf::Caption.in(section)));
        const bool bold = ValInt(m_core.GetSetting(setting::Blf::Bold.in(section))) != 0;
        for (int i = 0; p && !p->isUnloaded() && i < p->keyCount(); ++i) {
            QCoreApplication::processEvents();
            if (!p || p->isUnloaded())
                break;
            ComControlSite* key = p->BT_BLF(i);
            if (key && !dispatch::value(key, QStringLiteral("FontUnderline")).toBool())
                dispatch::put(key, QStringLiteral("FontBold"), bold);
        }
    }
}

void BlfPages::unloadPage(int n)
{
    if (frm_Blf* p = page(n))
        p->Form_Unload();
}

void BlfPages::setPageOnScreen(int n, bool shown)
{
    frm_Blf* p = page(n);
    if (!p)
        return;
    if (shown && (p->windowState() & Qt::WindowMinimized) && !m_core.flags().BlfShowIcon)
        p->setWindowState(p->windowState() & ~Qt::WindowMinimized); // it had hidden itself minimised
    p->setVisible(shown);
}

void BlfPages::pageUnloaded(frm_Blf& p)
{
    // A walk over the page may still be on the stack: it goes when control
    // is back in the event loop.
    p.deleteLater();
}

QMargins BlfPages::knownFrame(Qt::WindowFlags pageFlags)
{
    if (!m_frameAsked && m_frameMargins.isNull()) {
        m_frameAsked = true;
        // Asked for a stand-in of the same kind: a page's own window, made
        // now, would come up in the size it had when it was made.
        QWidget probe(nullptr, pageFlags);
        if (const auto asked = askFrame(&probe))
            m_frameMargins = *asked;
    }
    return m_frameMargins;
}

void BlfPages::Refresh_BLF_Tasten() { m_status.Refresh_BLF_Tasten(); }

void BlfPages::Refresh_BLF_Status() { m_status.Refresh_BLF_Status(); }

} // namespace pultora
