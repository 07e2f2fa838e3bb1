#pragma once
// The toolbar and the main window's panels on a console of their own: a
// temporary program folder and settings with one language, the attendant
// protocol on recording ports (every message, pause, beep and question lands
// in one event list), the picture buttons from the program folder's control
// library, and a main window made and loaded without a link.
#include "console/core/ConsoleCore.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedPrompter.h"
#include "console/toolbar/OperatorPanels.h"
#include "console/toolbar/frm_toolbar.h"
#include "console/window/ComControls.h"
#include "console/window/frm_main.h"
#include "platform/com/ComControlSite.h"
#include "platform/com/ComRegistry.h"
#include "tests/support/MemoryCredentialStore.h"
#include "tests/support/RecordingShell.h"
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

// BLF pages that are never there.
struct NoPages : CompanionWindows {
    void Show_BLF_Forms() override {}
    void showToolbar(QWidget*) override {}
    void unloadToolbar() override {}
    void unloadBlf(int) override {}
    void unloadOthers() override {}
    void setToolbarOnScreen(bool) override {}
    void setBlfOnScreen(int, bool) override {}
    QWidget* toolbarWindow() const override { return nullptr; }
    void Make_Toolbar_Strings() override {}
};

class ToolbarRig : public ::testing::Test {
protected:
    QTemporaryDir appDir, settingsDir;
    std::shared_ptr<ScriptedPrompter> prompter = std::make_shared<ScriptedPrompter>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    std::unique_ptr<ConsoleCore> core;
    test::LinkFixture link;
    ComRegistry registry{programFolder()};
    ComControls controls{programFolder()};
    NoPages pages;
    std::unique_ptr<OperatorPanels> panels;
    std::unique_ptr<frm_main> main;
    LinkLifecycle linkLife;
    DirectoryServices book;
    QStringList opened;   // the phone-book editor's openings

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
        CoreOptions o;
        o.appPath = appDir.path();
        o.settingsDir = settingsDir.path();
        o.prompter = prompter;
        o.clock = clock;
        o.shell = shell;
        o.credentials = std::make_shared<MemoryCredentialStore>();
        core = std::make_unique<ConsoleCore>(o);
        core->Start_Core();
        // The protocol's own settings are the fake's: the console is idle on the softphone link.
        link.log.events.clear();
    }

    // The main window, made and loaded, with the panels attached.
    frm_main& window()
    {
        if (main)
            return *main;
        panels = std::make_unique<OperatorPanels>(*core, link.comm, registry, pages);
        panels->openWholeBook = [this] { opened << "whole book"; };
        MainWindowParts parts;
        parts.link = &linkLife;
        parts.directory = &book;
        parts.companions = panels.get();
        parts.workArea = [] { return QRect(0, 0, 1280, 1024); };
        parts.controls = controls.factory();
        parts.attach = [this](frm_main& w) { panels->attach(w); };
        main = std::make_unique<frm_main>(*core, parts);
        main->Form_Load();
        link.log.events.clear();
        return *main;
    }

    frm_toolbar& toolbar()
    {
        window().companions().showToolbar(main.get());
        frm_toolbar* t = panels->toolbar();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    QList<QByteArray> take() { return link.take(); }

    void TearDown() override
    {
        if (main)
            main->close();
        main.reset();
        panels.reset();
    }
};

} // namespace toolbar_test
