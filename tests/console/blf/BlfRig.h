#pragma once
// A console with its two BLF pages and nothing else: a temporary program
// folder and settings, the key controls from the program folder's control
// libraries, a main window (made, not loaded: no link starts) that the pages
// pass their keys to and take the speed button and the indicator pictures
// from, and the line states of a port table that the rig fills.
#include "console/blf/BlfPages.h"
#include "console/blf/frm_Blf.h"
#include "console/intake/BlfStatus.h"
#include "console/netstate/NetStateRecorder.h"
#include "console/protocol/ConsoleState.h"
#include "console/window/ComControls.h"
#include "console/window/CompanionWindows.h"
#include "console/window/frm_main.h"
#include "platform/com/ComControlSite.h"
#include "platform/com/ComRegistry.h"
#include "tests/support/CoreRig.h"
#include "tests/console/window/QuietCalls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace blf_test {

using namespace pultora;

inline QString programFolder()
{
    const QByteArray env = qgetenv("PULTORA_BIN_DIR");
    return QString::fromLocal8Bit(env);
}

// The main window's companion windows as far as the BLF pages go: no toolbar.
class PagesOnly : public CompanionWindows {
public:
    explicit PagesOnly(BlfPages& pages) : m_pages(pages) {}
    void Show_BLF_Forms() override { m_pages.Show_BLF_Forms(); }
    void showToolbar(QWidget*) override {}
    void unloadToolbar() override {}
    void unloadBlf(int page) override { m_pages.unloadPage(page); }
    void unloadOthers() override
    {
        m_pages.unloadPage(1);
        m_pages.unloadPage(2);
    }
    void setToolbarOnScreen(bool) override {}
    void setBlfOnScreen(int page, bool shown) override { m_pages.setPageOnScreen(page, shown); }
    QWidget* toolbarWindow() const override { return nullptr; }
    void Make_Toolbar_Strings() override {}

private:
    BlfPages& m_pages;
};

struct BlfRig {
    pultora::testing::CoreRig rig;
    const QDir appDir{rig.appDir()};
    std::shared_ptr<ScriptedPrompter>& prompter = rig.prompter;
    std::shared_ptr<RecordingShell>& shell = rig.shell;
    std::unique_ptr<ConsoleCore>& core = rig.core;
    ComRegistry registry{programFolder()};
    ConsoleState state;
    std::unique_ptr<NetStateRecorder> netState;
    BlfPainter* painter = nullptr;
    std::unique_ptr<BlfStatus> status;
    std::unique_ptr<BlfPages> pages;
    std::unique_ptr<PagesOnly> companions;
    LinkLifecycle link;
    DirectoryServices directory;
    ComControls controls{programFolder()};
    std::unique_ptr<pultora::testing::QuietCalls> calls;
    std::unique_ptr<frm_main> main;
    // 1024 pixels high: 30 keys per column; 768: 25.
    QRect workArea{0, 0, 1280, 768};

    BlfRig()
    {
        core->Start_Core();
        netState = std::make_unique<NetStateRecorder>(core->paths().File_NetState);
        status = std::make_unique<BlfStatus>(state, *netState, painter);
    }

    ~BlfRig()
    {
        painter = nullptr;
        pages.reset(); // the pages before the main window they reach
        main.reset();
    }

    void setting(const QByteArray& section, const QByteArray& key, const QByteArray& value)
    {
        core->SaveSetting(section, key, value);
    }
    QByteArray settingOf(const QByteArray& section, const QByteArray& key) const
    {
        return core->GetSetting(section, key, "<none>");
    }
    // The per-user key file, written as given.
    void keyFile(const QByteArray& bytes)
    {
        QFile f(core->paths().File_UserCfg);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
    // Makes the main window and the pages (after the settings a test needs at start-up).
    void make()
    {
        pages = std::make_unique<BlfPages>(*core, *status, registry);
        painter = pages.get();
        companions = std::make_unique<PagesOnly>(*pages);
        calls = std::make_unique<pultora::testing::QuietCalls>(core->Keycodes());
        MainWindowParts parts(link, directory, *companions, calls->control);
        parts.workArea = [this] { return workArea; };
        parts.controls = controls.factory();
        main = std::make_unique<frm_main>(*core, parts);
        pages->mainWindow = main.get();
        main->CheckResolution();
    }
    frm_Blf* page(int n) const { return pages->page(n); }
    QWidget* key(int n, int i) const { return page(n) ? page(n)->keyWidget(i) : nullptr; }
    // Runs what deleteLater left: a closed page is gone afterwards.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void port(int index, const QByteArray& number, int16_t lineState)
    {
        state.PortTable.at(index).Nummer = number;
        state.PortTable.at(index).Status = lineState;
    }
};

} // namespace blf_test
