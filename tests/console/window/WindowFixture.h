#pragma once
// A fresh console for main-window tests: temporary program folder and
// settings, two languages, a scripted prompter, a clock the test controls,
// and seams that record every call in one log.
#include "console/core/WindowServices.h"
#include "console/window/CompanionWindows.h"
#include "console/window/frm_main.h"
#include "tests/console/window/QuietCalls.h"
#include "tests/support/CoreRig.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pultora::testing {

struct CallLog {
    QStringList calls;
    void add(const QString& c) { calls << c; }
};

class RecordingLink : public LinkLifecycle {
public:
    explicit RecordingLink(CallLog& log) : m_log(log) {}
    void Load_Portlist() override { m_log.add("Load_Portlist"); }
    void Save_Portlist() override { m_log.add("Save_Portlist"); }
    // Logs the call and then lets the base class keep the state, so later code that asks for it
    // gets a real answer. Calling the base version by its qualified name sets the state without a
    // log line.
    void setPortTableReceived(bool r) override
    {
        m_log.add(QStringLiteral("PortTableReceived=%1").arg(r));
        LinkLifecycle::setPortTableReceived(r);
    }
    void Make_Attendant_Status(int s) override { m_log.add(QStringLiteral("Make_Attendant_Status %1").arg(s)); }
    void check_attendant_server(int m) override { m_log.add(QStringLiteral("check_attendant_server %1").arg(m)); }
    void init_systemInterface() override { m_log.add("init_systemInterface"); }
    void CloseInterface() override { m_log.add("CloseInterface"); }

private:
    CallLog& m_log;
};

class RecordingDirectory : public DirectoryServices {
public:
    explicit RecordingDirectory(CallLog& log) : m_log(log) {}
    void Check_PhoneBook() override { m_log.add("Check_PhoneBook"); }
    void ResetDirectorySearch() override { m_log.add("ResetDirectorySearch"); }

private:
    CallLog& m_log;
};

// Builds no windows. The toolbar calls set and clear the core's flag as if one had opened or
// closed, but Show_BLF_Forms leaves the BLF flags alone, so a test that needs an open page sets
// Blf1Shown or Blf2Shown by hand.
class RecordingCompanions : public CompanionWindows {
public:
    RecordingCompanions(CallLog& log, ConsoleCore& core) : m_log(log), m_core(core) {}
    void Show_BLF_Forms() override { m_log.add("Show_BLF_Forms"); }
    void showToolbar(QWidget*) override
    {
        m_log.add("showToolbar");
        m_core.flags().ToolbarShown = true;
    }
    void unloadToolbar() override
    {
        m_log.add("unloadToolbar");
        m_core.flags().ToolbarShown = false;
    }
    void unloadBlf(int page) override
    {
        m_log.add(QStringLiteral("unloadBlf %1").arg(page));
        (page == 1 ? m_core.flags().Blf1Shown : m_core.flags().Blf2Shown) = false;
    }
    void unloadOthers() override { m_log.add("unloadOthers"); }
    void setToolbarOnScreen(bool s) override { m_log.add(QStringLiteral("toolbar %1").arg(s ? "shown" : "hidden")); }
    void setBlfOnScreen(int p, bool s) override { m_log.add(QStringLiteral("blf%1 %2").arg(p).arg(s ? "shown" : "hidden")); }
    void Make_Toolbar_Strings() override { m_log.add("Make_Toolbar_Strings"); }
    QWidget* toolbarWindow() const override { return nullptr; }

private:
    CallLog& m_log;
    ConsoleCore& m_core;
};

// A failed open ends this helper and marks the test failed, but the caller runs on. The file is
// closed when f goes out of scope, so its content can be read after the return.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class WindowFixture : public ::testing::Test {
protected:
    // Has to stay the first member: the folders and references below are initialised from it, and
    // members are built in the order they are declared.
    CoreRig rig{CoreRig::NoCoreYet{}};
    const QDir appDir{rig.appDir()};
    const QDir settingsDir{rig.settingsDir()};
    std::shared_ptr<ScriptedPrompter>& prompter = rig.prompter;
    std::shared_ptr<ManualClock>& clock = rig.clock;
    // An alias of the rig's own pointer, so core.reset() in a test drops the rig's core too. Null
    // until makeCore().
    std::unique_ptr<ConsoleCore>& core = rig.core;
    CallLog log;
    std::unique_ptr<RecordingLink> link;
    std::unique_ptr<RecordingDirectory> directory;
    std::unique_ptr<RecordingCompanions> companions;
    std::unique_ptr<QuietCalls> calls;
    // In pixels; at 15 twips per pixel the width is 19200 twips.
    QRect workArea{0, 0, 1280, 1024};

    void SetUp() override
    {
        writeFile(appDir.filePath("Language/Language.cfg"),
                  "[Language]\r\nTotal=2\r\nLang0=English\r\nLang1=Deutsch\r\n");
        // Text 1803 stands in both sections with different words, so a lookup in the wrong section
        // shows up in the result.
        writeFile(appDir.filePath("Language/English.dll"),
                  "[Language]\r\n92029=&File\r\n92030=&Search\r\n92038=S&tatus\r\n92031=&Help\r\n"
                  "1004=Toolbar\r\n1041=BLF pages\r\n2034=Settings\r\n3042=Exit\r\n1005=Search name\r\n"
                  "1000=Calls\r\n1001=Held calls\r\n1032=Name\r\n1033=Company\r\n1034=Phone\r\n1035=Mobile\r\n"
                  "1036=Home\r\n1037=E-mail\r\n92048=State\r\n2032=Change forwarding\r\n2000=Toolbar\r\n"
                  "1803=wrong section\r\n"
                  "[Statistik]\r\n1803=Number\r\n");
        writeFile(appDir.filePath("Language/Deutsch.dll"),
                  "[Language]\r\n92029=&Datei\r\n1004=Symbolleiste\r\n1000=Anrufe\r\n1032=Name\r\n"
                  "[Statistik]\r\n1803=Nummer\r\n");
        // Puts pauses into the same log as the calls, for example "Warte 0.5", so their place in
        // the order can be checked.
        clock->onPause = [this](double s) { log.add(QStringLiteral("Warte %1").arg(s)); };
    }

    // shell: what the core opens documents and programs with (empty: the desktop's).
    ConsoleCore& makeCore(std::shared_ptr<Shell> shell = nullptr)
    {
        core = rig.make([&](CoreOptions& o) { o.shell = std::move(shell); });
        core->Start_Core();
        return *core;
    }

    std::unique_ptr<frm_main> makeWindow()
    {
        if (!core)
            makeCore();
        link = std::make_unique<RecordingLink>(log);
        directory = std::make_unique<RecordingDirectory>(log);
        companions = std::make_unique<RecordingCompanions>(log, *core);
        calls = std::make_unique<QuietCalls>(core->Keycodes());
        return std::make_unique<frm_main>(*core, recordingParts());
    }

    // The recording link, directory and companion windows (made when there
    // are none yet) and the test's work area.
    MainWindowParts recordingParts()
    {
        if (!core)
            makeCore();
        // Keeps what is already there, so a test can put in its own link or call control
        // beforehand and have the window use it.
        if (!link)
            link = std::make_unique<RecordingLink>(log);
        if (!directory)
            directory = std::make_unique<RecordingDirectory>(log);
        if (!companions)
            companions = std::make_unique<RecordingCompanions>(log, *core);
        if (!calls)
            calls = std::make_unique<QuietCalls>(core->Keycodes());
        MainWindowParts parts(*link, *directory, *companions, calls->control);
        // Reads the member at the time of the query, so a test can change workArea after the
        // window is made.
        parts.workArea = [this] { return workArea; };
        return parts;
    }

    // The settings a fresh core sees; written before makeCore().
    void setting(const QByteArray& section, const QByteArray& key, const QByteArray& value)
    {
        // The value is saved through a running core, so the first call starts one. After
        // core.reset() the next call starts another.
        if (!core)
            makeCore();
        core->SaveSetting(section, key, value);
    }
};

} // namespace pultora::testing
