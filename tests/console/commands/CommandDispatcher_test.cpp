// The menu bar's item keys and the commands they run, against recording fakes.
#include "CommandFixture.h"

#include "console/commands/CommandDispatcher.h"
#include "platform/shell/WindowRaise.h"
#include "platform/ui/ListControl.h"
#include "tests/support/WaitFor.h"

#include <QMenuBar>
#include <QCoreApplication>
#include <QThread>
#include <QUrl>
#include <atomic>

using namespace pultora;
using namespace pultora::testing;

namespace {
// Gives these tests a suite name of their own; the window, the core and the recording fakes come
// from the fixture.
class Dispatcher : public CommandFixture {};
} // namespace

TEST_F(Dispatcher, EachKeyRunsItsCommand)
{
    frm_main& w = loadWindow();
    blfKey.PageSection = "BLF1";
    blfKey.KeyIndex = 4;
    blfKey.KeyNumber = "210";
    w.setSpeedButtonCaption("300");
    // The tabs part the row's columns; the appointments command below is expected to pass on its
    // mail address and K17. Rows count from 1, so index 1 selects this one.
    w.roListBox1().addRow("Anna\tACME\t201\t0171\t089\tanna@example.com\tK17\tI");
    w.roListBox1().setSelectedIndex(1);
    writeFile(appDir.filePath("Language/English.chm"), "help");
    const QString app = core->paths().App_Path;
    const QString help = QFileInfo(core->paths().HelpFilePath).absoluteFilePath();

    struct Case {
        const char* key;
        const char* caption;   // null: the caption the menu has
        QStringList calls;
    };
    // Where a caption is given, the command takes its text or number from it: StatusGrp1 with
    // "Desk" asks for the group Desk. The leading blank of " 0171 22" is dropped and the inner one
    // kept. The "popZur" literal is split because the c after \xfc would be read as another hex
    // digit. Keys are compared with their letter case, so "toolbar" and "POPHALTEN" run nothing.
    const Case cases[] = {
        {"Toolbar", nullptr, {"showToolbar"}},
        {"Blf", nullptr, {"Show_BLF_Forms"}},
        {"Einstellungen", nullptr, {"frm_setup", "Warte 0.3", "check_attendant_server 0"}},
        {"SearchName", nullptr, {"Suche_Telefonbuch 0"}},
        {"SearchCompany", nullptr, {"Suche_Telefonbuch 1"}},
        {"popB_SearchName", nullptr, {"Suche_Telefonbuch 0"}},
        {"popB_SearchCompany", nullptr, {"Suche_Telefonbuch 1"}},
        {"StatusSingle", nullptr, {"show_tln_Status 0|"}},
        {"StatusGrp1", "Desk", {"show_tln_Status 1|Desk"}},
        {"StatusGrp15", "Night shift", {"show_tln_Status 1|Night shift"}},
        {"HelpAbout", nullptr, {"frm_about"}},
        {"HelpHelp", nullptr, {"open " + help}},
        {"BLF0", nullptr, {"Sende_Umlegen 210"}},
        {"BLF2", nullptr, {"Set_BLF_Key BLF1 4 | 2"}},
        {"BLF3", nullptr, {"Move_BLF_Keys BLF1 4 1"}},
        {"BLF11", nullptr, {"Umleitung_Tln 210 1"}},
        {"BLF12", nullptr, {"Umleitung_Tln 210 0"}},
        {"BLF13", nullptr, {"DND_Aus_Tln 210"}},
        {"BLF10", nullptr, {}},
        {"Msg0", nullptr, {"Sende_Info 210|"}},
        {"Msg1", "Please call back", {"Sende_Info 210|Please call back"}},
        {"Msg5", "Lunch", {"Sende_Info 210|Lunch"}},
        {"popVerbinden", nullptr, {"Sende_Transfer"}},
        {"popZur\xfc" "ck", nullptr, {"Sende_Return"}},
        {"popHalten", nullptr, {"Sende_Halten"}},
        {"popParken", nullptr, {"Sende_Parken"}},
        {"popTrennen", nullptr, {"Sende_Trennen"}},
        {"WW0", "0891234", {"Waehle_Nummer 0891234"}},
        {"WW10", "555", {"Waehle_Nummer 555"}},
        {"TWW0", "777", {"Waehle_Nummer 777"}},
        {"TWW10", "778", {"Waehle_Nummer 778"}},
        {"popB_Mobil", " 0171 22", {"Waehle_Nummer 0171 22"}},
        {"popB_Home", " 089", {"Waehle_Nummer 089"}},
        {"popB_Entry", nullptr, {"Show_Book_Details"}},
        {"popB_Termin", nullptr, {"getUserAppointments anna@example.com|K17"}},
        {"popSP_Transfer", nullptr, {"Sende_Umlegen 300"}},
        {"MsgSP1", "Visitor", {"Sende_Info 300|Visitor"}},
        {"MsgSP5", "Parcel", {"Sende_Info 300|Parcel"}},
        {"umltgziel", nullptr, {"Sende_Umleitung"}},
        {"Nachtziel", nullptr, {"Sende_Nachtschaltung"}},
        {"MService0", nullptr, {"Sende_Update_Req"}},
        {"MService2", nullptr, {"frm_import"}},
        {"MService3", nullptr, {"start " + app + "Statistic.dll " + core->paths().File_Language}},
        {"MService4", nullptr, {"Sende_Wahl_Check c31"}},
        {"MService5", nullptr, {"Sende_Wahl_Check c29"}},
        // Menu headers, submenu items and keys in another letter case.
        {"MenuFile", nullptr, {}},
        {"MenuPopupAttp", nullptr, {}},
        {"popWW", nullptr, {}},
        {"popSP_Msg", nullptr, {}},
        {"POPHALTEN", "x", {}},
        {"toolbar", "x", {}},
    };
    w.setMenuCaption("popB_Email", " anna@example.com");
    // Keys that are not in the menu are items of a scratch bar.
    ui::MenuBar scratch(nullptr);
    // Items need a parent, so the scratch bar gets one root for them all.
    ui::MenuItem& scratchRoot = scratch.addPopupRoot("root");
    for (const Case& c : cases) {
        log.calls.clear();
        ui::MenuItem* item = w.MenuBar1().find(c.key);
        if (!item)
            item = &scratch.addItem("", c.key, &scratchRoot);
        if (c.caption)
            item->setCaption(c.caption);
        // Calls the dispatcher directly, which also works for items outside the window's menu. The
        // way from a real click is covered by the next test.
        commands->MenuBar1_ItemClick(*item);
        EXPECT_EQ(log.calls, c.calls) << c.key;
    }
    EXPECT_TRUE(prompter->prompts.isEmpty());
}

TEST_F(Dispatcher, ClickedItemsReachTheDispatcherThroughTheMenuBar)
{
    loadWindow();
    click("popHalten");
    click("MService4");
    EXPECT_EQ(log.calls, QStringList({"Sende_Halten", "Sende_Wahl_Check c31"}));
}

TEST_F(Dispatcher, NumberedFamiliesOnlyInTheirRanges)
{
    loadWindow();
    // With both numbers present, a key wrongly taken as valid would show up as a logged call
    // instead of stopping quietly for want of a number.
    blfKey.KeyNumber = "210";
    window->setSpeedButtonCaption("300");
    ui::MenuBar scratch(nullptr);
    ui::MenuItem& root = scratch.addPopupRoot("root");
    // The keys sit just outside what the previous table accepts: StatusGrp runs from 1 to 15, WW
    // and TWW from 0 to 10, MsgSP from 1 to 5, MService from 0 to 5. BLF5 and BLF9 lie inside
    // their range but have no command. A leading zero, a sign, a blank or a missing number also
    // rules a key out.
    for (const char* key : {"StatusGrp0", "StatusGrp16", "StatusGrp01", "StatusGrp", "BLF14", "BLF5", "BLF9", "BLF01",
                            "BLF-1", "BLF", "Msg6", "Msg01", "WW11", "WW-0", "TWW11", "MsgSP0", "MsgSP6", "TMsg0",
                            "TMsg6", "MService6", "MService", "WW1 ", " WW1"}) {
        ui::MenuItem& item = scratch.addItem("text", key, &root);
        commands->MenuBar1_ItemClick(item);
        EXPECT_TRUE(log.calls.isEmpty()) << key << ": " << log.calls.join(", ").toStdString();
        // Keeps one key's unexpected call from failing all the keys after it.
        log.calls.clear();
    }
    // TMsg commands ask for an extension first, so a wrongly accepted TMsg0 or TMsg6 would show
    // here and not in the call log.
    EXPECT_TRUE(prompter->prompts.isEmpty());
}

TEST_F(Dispatcher, SpeedButtonCommandsNeedItsNumber)
{
    frm_main& w = loadWindow();
    w.setSpeedButtonCaption(QByteArray());
    // The message has a text, so it is the missing speed button number that stops it.
    w.setMenuCaption("MsgSP2", "Visitor");
    click("popSP_Transfer");
    click("MsgSP2");
    EXPECT_TRUE(log.calls.isEmpty());
}

// A message text stored by hand in the settings file with letters the
// telephone system cannot take is not sent changed from any message menu; one
// in Windows-1252 goes out byte for byte.
TEST_F(Dispatcher, StoredMessageTextsGoOutOnlyWhenWindows1252HoldsThem)
{
    struct Case {
        const char* key;
        const char* stored;   // UTF-8
        QStringList calls;
        int messages;
    };
    // "Müller Žž" in Windows-1252, where Ž is 8E and ž is 9E. In Unicode those two values are
    // control characters, so the expected text differs from the stored one on purpose: it shows
    // the bytes and not the letters.
    const QString controlBytes = q(QByteArray("\x4D\xFC\x6C\x6C\x65\x72\x20\x8E\x9E", 9));
    const Case cases[] = {
        {"Msg1", "P\u0159\u00edjem \u0159", {}, 1},
        {"MsgSP1", "P\u0159\u00edjem \u0159", {}, 1},
        {"TMsg1", "P\u0159\u00edjem \u0159", {}, 1},
        {"Msg1", "M\u00fcller \u017d\u017e", {"Sende_Info 210|" + controlBytes}, 0},
        {"MsgSP1", "M\u00fcller \u017d\u017e", {"Sende_Info 300|" + controlBytes}, 0},
        {"TMsg1", "M\u00fcller \u017d\u017e", {"Sende_Info 230|" + controlBytes}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QByteArray(c.key) + " " + c.stored).constData());
        const QString stored = QString::fromUtf8(c.stored);
        // Each case builds core and window afresh. The loop clears neither the call log nor the
        // prompts, so the exact counts below rely on this rebuilding to start them empty.
        core.reset();
        makeCommandCore();
        // Saved before the window loads, because Msg1 and TMsg1 take their text from this setting
        // at loading. MsgSP1 does not, so its text is put in by hand below.
        ASSERT_TRUE(core->settings().saveText(setting::Setup::MsgTxt[0], stored));
        frm_main& w = loadWindow();
        blfKey.KeyNumber = "210";
        w.setSpeedButtonCaption("300");
        w.setMenuText("MsgSP1", stored);
        ASSERT_EQ(w.menuText(c.key), stored);
        prompter->answerInput("230");   // the extension, where it is asked
        click(c.key);
        EXPECT_EQ(log.calls, c.calls);
        int messages = 0;
        for (const auto& p : prompter->prompts) {
            if (p.kind != ScriptedPrompter::Prompt::Message)
                continue;
            ++messages;
            // The message must show the text with its original letters, including the ř that
            // Windows-1252 lacks.
            EXPECT_TRUE(p.shownText.contains("\"" + stored + "\"")) << p.shownText.toStdString();
            EXPECT_TRUE(p.shownText.startsWith("Error: Text not sent")) << p.shownText.toStdString();
        }
        EXPECT_EQ(messages, c.messages);
        // For TMsg1 this means the text is checked before the extension is asked, so nobody types
        // a number for a message that cannot go out.
        if (c.messages > 0)
            EXPECT_EQ(prompter->prompts.size(), 1);   // and no question before it
        // Window and commands go before the next pass resets the core they worked with.
        window.reset();
        commands.reset();
    }
}

TEST_F(Dispatcher, ExitUnloadsTheWindow)
{
    frm_main& w = loadWindow();
    click("exit");
    // Unloading does not destroy the window object, so the reference can still be asked.
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_TRUE(log.calls.contains("CloseInterface"));
}

TEST_F(Dispatcher, AskingCommandsAnsweredAndCancelled)
{
    writeFile(appDir.filePath("Language/English.dll"),
              "[Language]\r\n1014=Extension?\r\n2019=Info text\r\n1022=Destination?\r\n2032=Forwarding\r\n"
              "2031=Night service\r\n1024=OK\r\n1025=Cancel\r\n");
    struct Case {
        const char* key;
        const char* answer;
        QStringList calls;
        const char* prompt;
        const char* title;
        const char* settingKey;     // Setup/...; null: none
        const char* stored;
        const char* captionKey;
        const char* caption;
    };
    // An answer is both stored and shown at once in the caption of the matching menu item. An
    // empty answer is a cancel: Forward stays at the 100 stored below and Night stays unset, which
    // reads as "*". TMsg2 changes no setting and sends the stored text to the extension typed in,
    // or nothing if that is empty.
    const Case cases[] = {
        {"umltgchange", "200", {}, "Destination?", "Forwarding", "Forward", "200", "umltgziel", "200"},
        {"umltgchange", "", {}, "Destination?", "Forwarding", "Forward", "100", "umltgziel", "100"},
        {"Nachtchange", "555", {}, "Destination?", "Night service", "Night", "555", "Nachtziel", "555"},
        {"Nachtchange", "", {}, "Destination?", "Night service", "Night", "*", "Nachtziel", "*"},
        {"TMsg2", "123", {"Sende_Info 123|Back at 3"}, "Extension?", "Info text", nullptr, nullptr, nullptr, nullptr},
        {"TMsg2", "", {}, "Extension?", "Info text", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        core.reset();
        makeCommandCore();
        // Both settings must be in place before the window is loaded, since its menu takes the
        // forwarding target and the message text from them.
        core->SaveSetting("Setup", "Forward", "100");
        core->SaveSetting("Setup", "MsgTxt2", "Back at 3");
        // The case before the cancelled one stores 555, and the cancelled one expects no value at
        // all.
        if (c.settingKey && QByteArray(c.settingKey) == "Night")
            core->DeleteSetting("Setup", "Night");
        frm_main& w = loadWindow();
        prompter->answerInput(c.answer);
        click(c.key);
        EXPECT_EQ(log.calls, c.calls) << c.key << " " << c.answer;
        ASSERT_EQ(prompter->prompts.size(), 1) << c.key;
        const InputRequest& r = prompter->prompts.first().input;
        EXPECT_EQ(r.prompt, c.prompt);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.caption1, "OK");
        EXPECT_EQ(r.caption2, "Cancel");
        // The field opens empty; the destination now in force is not offered as a default.
        EXPECT_EQ(r.defaultText, QByteArray());
        EXPECT_EQ(r.maxLength, 0);
        if (c.settingKey) {
            EXPECT_EQ(core->GetSetting("Setup", c.settingKey, "*"), c.stored) << c.key << " " << c.answer;
            EXPECT_EQ(w.menuCaption(c.captionKey), c.caption) << c.key << " " << c.answer;
        }
        window.reset();
        commands.reset();
    }
}

TEST_F(Dispatcher, AskingDialogOpensBesideTheToolbar)
{
    frm_main& w = loadWindow();
    QWidget bar;
    bar.setGeometry(700, 300, 200, 100);
    bar.show();
    toolbarCompanions->toolbar = &bar;
    const std::optional<TwipsRect> g = w.ToolbarGeometry();
    // The geometry is dereferenced below and so must exist. A width above 0 makes the expected
    // left edge differ from the toolbar's own.
    ASSERT_TRUE(g.has_value());
    ASSERT_GT(g->width, 0);
    // One empty answer for each of the two clicks, so both dialogs end as cancelled.
    prompter->answerInput("");
    prompter->answerInput("");
    click("Nachtchange");
    click("TMsg1");
    ASSERT_EQ(prompter->prompts.size(), 2);
    for (const auto& p : prompter->prompts) {
        // The dialog starts halfway down the toolbar and one toolbar width to its left. At 15
        // twips to the pixel the bar would be at left 10500 and top 4500, 3000 wide and 1500 high,
        // which puts the dialog at left 7500 and top 5250.
        EXPECT_EQ(p.input.top, g->top + g->height / 2);
        EXPECT_EQ(p.input.left, g->left - g->width);
    }
    // The widget is destroyed at the end of this test while the fixture lives on, so the pointer
    // must not outlast it.
    toolbarCompanions->toolbar = nullptr;
}

TEST_F(Dispatcher, SupportMailGoesToTheSupportAddressWithTheLogAndTheSupportText)
{
    frm_main& w = loadWindow();
    Q_UNUSED(w);
    // The log is attached only if the file exists; the last part of the test removes it to show
    // the difference.
    writeFile(core->paths().File_Log, "log line\r\n");
    click("MService1");
    ASSERT_EQ(processes.starts.size(), 1);
    EXPECT_EQ(processes.starts[0].program, "xdg-email");
    EXPECT_EQ(processes.starts[0].arguments,
              QStringList({"--utf8", "--subject", "Need support for Pultora 2.0", "--body", "Line 1\r\nLine 2",
                           "--attach", QFileInfo(core->paths().File_Log).absoluteFilePath(),
                           q(core->SupportAddress())}));
    // Without a mail program: first the message naming the log, then the
    // mailto: request through xdg-open, its body asking for the log too.
    const QString log = QFileInfo(core->paths().File_Log).absoluteFilePath();
    // Reports the first process as ended with code 3, which the sender takes as no mail sent and
    // so moves on to xdg-open.
    processes.finish(0, true, 3);
    ASSERT_EQ(prompter->prompts.size(), 1);
    EXPECT_EQ(prompter->prompts[0].text, "PLEASE attached the file:\r\n\r\n" + log.toLatin1());
    EXPECT_EQ(prompter->prompts[0].style, Msg::Information);
    ASSERT_EQ(processes.starts.size(), 2);
    // A mailto: request carries no attachment here, so the log's path is written into the body.
    // Everything is percent-encoded: the line break becomes %0D%0A and an exclamation mark %21.
    EXPECT_EQ(starts().last(), "xdg-open mailto:" + q(core->SupportAddress()) +
                                   "?Subject=Need%20support%20for%20Pultora%202.0&Body=Line%201%0D%0ALine%202"
                                   "%0D%0A%21%21%21%21%21%21%21%21%21%21%21%20PLEASE%20attached%20the%20file%3A%20" +
                                   QString::fromLatin1(QUrl::toPercentEncoding(log)));

    // A stored Supportadr replaces the address used before. This start is number 2 because
    // xdg-email and xdg-open have already taken 0 and 1.
    core->SaveSetting("Sonstiges", "Supportadr", "help@example.org");
    QFile::remove(core->paths().File_Log);
    click("MService1");
    ASSERT_EQ(processes.starts.size(), 3);
    EXPECT_FALSE(processes.starts[2].arguments.contains("--attach"));
    EXPECT_EQ(processes.starts[2].arguments.last(), "help@example.org");
}

TEST_F(Dispatcher, MailToTheRowAddressStartsOnlyForOnePlainAddress)
{
    frm_main& w = loadWindow();
    // One caption for each way of not being a single plain address: too short, header fields after
    // a question mark or a line break, a leading dash that a program would read as an option, a
    // ready mailto: prefix, a second address, quotes, and a blank inside.
    const char* hostile[] = {" ", "", " x", " anna@example.com?cc=boss@example.com", " -x@example.com",
                             " mailto:anna@example.com", " anna@example.com,boss@example.com",
                             " anna@example.com\r\nBcc: boss@example.com", " \"a\"@example.com", " a b@example.com"};
    for (const char* caption : hostile) {
        w.setMenuCaption("popB_Email", caption);
        click("popB_Email");
    }
    EXPECT_TRUE(processes.starts.isEmpty()) << starts().join("\n").toStdString();
    // Each refused address of two characters or more was named once.
    ASSERT_EQ(prompter->prompts.size(), std::size(hostile) - 2);
    prompter->prompts.clear();
    // Blanks at either end are trimmed, so this caption is a valid address.
    w.setMenuCaption("popB_Email", " anna@example.com ");
    click("popB_Email");
    EXPECT_EQ(starts(), QStringList({"xdg-email --utf8 anna@example.com"}));
    // Without a mail program: the address alone, and no message.
    processes.finish(0, false, -1);
    // Unlike the support mail there is no log to attach, hence neither a message nor a subject or
    // body.
    EXPECT_EQ(starts().last(), "xdg-open mailto:anna@example.com");
    EXPECT_TRUE(prompter->prompts.isEmpty());
}

TEST_F(Dispatcher, RunningStatisticsViewerIsRaisedInsteadOfStarted)
{
    QTemporaryDir run;
    // Set before the server listens and before the dispatcher asks, so both work with the same
    // private directory.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run.path()));
    // The process number keeps the title apart from that of a viewer or another test run open at
    // the same time. The dispatcher gets the title from text 1801, so the file must be written
    // before the window is loaded.
    const QByteArray title = "Call statistics " + QByteArray::number(QCoreApplication::applicationPid());
    writeFile(appDir.filePath("Language/English.dll"), "[Statistik]\r\n1801=" + title + "\r\n");
    loadWindow();

    // The viewer answers on a thread of its own: the asking side waits for it.
    QThread viewer;
    viewer.start();
    // Has no parent, because Qt refuses to move an object with a parent to another thread. It is
    // therefore deleted by hand below.
    auto* server = new WindowRaiseServer;
    server->moveToThread(&viewer);
    // Counted on the viewer's thread through the direct connection and read on this one, hence
    // atomic.
    std::atomic<int> raised{0};
    QObject::connect(server, &WindowRaiseServer::raiseRequested, server, [&] { ++raised; }, Qt::DirectConnection);
    bool listening = false;
    // Listening starts on the viewer's thread, where the server now lives. The blocking call
    // returns after the lambda has run, so the plain bool can be read here without a race.
    QMetaObject::invokeMethod(server, [&] { listening = server->listen(title); }, Qt::BlockingQueuedConnection);
    ASSERT_TRUE(listening);

    click("MService3");
    // The viewer answers before it raises itself.
    EXPECT_TRUE(waitFor([&] { return raised == 1; }));
    // Raising the running viewer takes the place of a start, so nothing may be logged.
    EXPECT_TRUE(log.calls.isEmpty()) << log.calls.join(", ").toStdString();

    // The server is deleted on its own thread and before quit(): once that event loop has ended, a
    // blocking call to it would never return.
    QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    viewer.quit();
    viewer.wait();
    // With nobody listening under the title any more, the same click starts the program.
    click("MService3");
    EXPECT_EQ(log.calls.size(), 1);
    EXPECT_TRUE(log.calls.value(0).endsWith("Statistic.dll " + core->paths().File_Language));
}
