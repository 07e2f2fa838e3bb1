#pragma once
// The toolbar and the main window's panels on a console of their own: a
// temporary program folder and settings with one language, the attendant
// protocol on recording ports (every message, pause, beep and question lands
// in one event list), the picture buttons from the program folder's control
// library, and a main window made and loaded without a link.
#include "tests/support/CoreRig.h"
#include "console/blf/BlfPages.h"
#include "console/blf/BlfPortList.h"
#include "console/calls/CallControl.h"
#include "console/intake/BlfStatus.h"
#include "console/netstate/NetStateRecorder.h"
#include "console/toolbar/MainPanels.h"
#include "console/toolbar/OperatorPanels.h"
#include "console/toolbar/frm_toolbar.h"
#include "console/window/ComControls.h"
#include "console/window/frm_main.h"
#include "platform/com/ComControlSite.h"
#include "platform/com/ComRegistry.h"
#include "tests/console/protocol/LinkFakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace toolbar_test {

using namespace pultora;

inline QString programFolder() { return qEnvironmentVariable("PULTORA_BIN_DIR"); }

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class ToolbarRig : public ::testing::Test {
protected:
    pultora::testing::CoreRig rig{pultora::testing::CoreRig::NoCoreYet{}};
    const QDir appDir{rig.appDir()};
    const QDir settingsDir{rig.settingsDir()};
    std::shared_ptr<ScriptedPrompter>& prompter = rig.prompter;
    std::unique_ptr<ConsoleCore>& core = rig.core;
    test::LinkFixture link;
    ComRegistry registry{programFolder()};
    ComControls controls{programFolder()};
    LinkLifecycle linkLife;
    DirectoryServices book;
    QStringList opened;   // the phone-book editor's openings
    // The BLF pages, never shown here, and the port-list window.
    std::unique_ptr<NetStateRecorder> netState;
    BlfPainter* painter = nullptr;
    std::unique_ptr<BlfStatus> blfStatus;
    std::unique_ptr<BlfPages> pages;
    bool importCopyMode = false;
    std::unique_ptr<BlfPortList> portList;
    std::unique_ptr<CallControl> calls;

    // The companion windows and the main window, made together: each reaches the other.
    struct Made {
        Made(ToolbarRig& r)
            : panels(*r.core, r.link.comm, r.registry, *r.pages, *r.portList, main,
                     [&r] { r.opened << "whole book"; }),
              main(*r.core, r.parts(panels)),
              mainPanels(main, *r.core, r.link.comm)
        {
        }
        OperatorPanels panels;
        frm_main main;
        MainPanels mainPanels;
    };
    std::unique_ptr<Made> made;
    OperatorPanels* panels = nullptr;
    frm_main* main = nullptr;

    MainWindowParts parts(OperatorPanels& companions)
    {
        MainWindowParts p(linkLife, book, companions, *calls);
        p.workArea = [] { return QRect(0, 0, 1280, 1024); };
        p.controls = controls.factory();
        return p;
    }

    void SetUp() override
    {
        writeFile(appDir.filePath("Language/Language.cfg"),
                  "[Language]\r\nTotal=2\r\nLang0=English\r\nLang1=Deutsch\r\n");
        QByteArray english = "[Language]\r\n2000=Toolbar\r\n3075=Phone book\r\n2031=Change night\r\n"
                             "2032=Change forwarding\r\n1014=Extension?\r\n";
        for (int i = 0; i <= 21; ++i)
            english += QByteArray::number(2001 + i) + "=Button " + QByteArray::number(i) + "\r\n"
                       + QByteArray::number(92001 + i) + "=Tip " + QByteArray::number(i) + "\r\n";
        writeFile(appDir.filePath("Language/English.dll"), english);
        writeFile(appDir.filePath("Language/Deutsch.dll"),
                  "[Language]\r\n2000=Symbolleiste\r\n2001=Verbinden\r\n92001=Gespraech verbinden\r\n");
        core = rig.make();
        core->Start_Core();
        // The protocol's own settings are the fake's: the console is idle on the softphone link.
        link.log.events.clear();
    }

    // The main window, made and loaded, with the panels attached.
    frm_main& window()
    {
        if (main)
            return *main;
        netState = std::make_unique<NetStateRecorder>(core->paths().File_NetState);
        blfStatus = std::make_unique<BlfStatus>(link.comm.state, *netState, painter);
        pages = std::make_unique<BlfPages>(*core, *blfStatus, registry);
        portList = std::make_unique<BlfPortList>(*core, registry, link.comm.state.PortTable, importCopyMode);
        // No call bar entries here: nothing to remove.
        calls = std::make_unique<CallControl>(link.comm, core->Keycodes(), [](const QByteArray&, int) { return 0; });
        made = std::make_unique<Made>(*this);
        panels = &made->panels;
        main = &made->main;
        main->Form_Load();
        link.log.events.clear();
        return *main;
    }

    frm_toolbar& toolbar()
    {
        window().companions().showToolbar(main);
        frm_toolbar* t = panels->toolbar();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    QList<QByteArray> take() { return link.take(); }

    // Closes the window and lets it and the panels go; window() makes them anew.
    void closeWindow()
    {
        if (main)
            main->close();
        made.reset();
        main = nullptr;
        panels = nullptr;
    }

    void TearDown() override { closeWindow(); }
};

} // namespace toolbar_test
