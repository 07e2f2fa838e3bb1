/*
 * Checks what a running ConsoleCore offers the rest of the console: ini files, language texts,
 * trace lines, error records, the stored password, pauses and help. Each core test builds its own
 * CoreRig and reads results from the fakes' lists or from files in the rig's folder. Settings that
 * Start_Core evaluates, such as the trace switches, have to be saved before it is called. The ini,
 * password and pause tests leave Start_Core out, so those services must work on a core that was
 * only constructed. One test near the end runs the real SystemClock without a core.
 */
#include "tests/support/CoreRig.h"

#include "console/core/CoreClock.h"
#include "console/core/KuvSoft.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pultora;
using pultora::testing::CoreRig;

TEST(LeseIni, CutsAt254AndPassesBytes)
{
    CoreRig rig;
    const QString f = rig.file("PULTOVPL.cfg");
    const QByteArray longValue(300, 'x');
    // Holds a 127 separator and two bytes above 127 that are not valid UTF-8; a detour through a
    // Unicode string would change them, and the comparison with entry would fail.
    const QByteArray entry = QByteArray("201") + char(127) + "Reception \xE4\xFF";
    rig.write(f, "[Portlist]\r\n0=" + entry + "\r\n1=" + longValue + "\r\n");
    // The section is asked for in lower case while the file says Portlist, so section names match
    // without regard to case.
    EXPECT_EQ(rig.core->lese_ini("portlist", "0", f), entry);
    // Of the 300 stored characters the first 254 come back; the rest is dropped without a sign to
    // the caller.
    EXPECT_EQ(rig.core->lese_ini("Portlist", "1", f), QByteArray(254, 'x'));
    // A missing key, a missing section and a missing file all give the same empty answer, so a
    // caller cannot tell them apart.
    EXPECT_EQ(rig.core->lese_ini("Portlist", "2", f), "");
    EXPECT_EQ(rig.core->lese_ini("Doorlist", "0", f), "");
    EXPECT_EQ(rig.core->lese_ini("Portlist", "0", rig.file("missing.cfg")), "");
}

TEST(SchreibeIni, CreatesReplacesAndKeepsEmptyValues)
{
    CoreRig rig;
    const QString f = rig.file("NetState.idx");
    const QByteArray value = QByteArray("12") + char(127) + "Name";
    rig.core->schreibe_ini("NetState", "201", value, f);
    EXPECT_EQ(rig.core->lese_ini("NetState", "201", f), value);
    // NETSTATE has to hit the section that exists: the value is replaced in place, the header
    // keeps its first spelling, and no second section appears.
    rig.core->schreibe_ini("NETSTATE", "201", "3", f);
    rig.core->schreibe_ini("NetState", "202", QByteArray(), f);
    EXPECT_EQ(rig.read(f), "[NetState]\r\n201=3\r\n202=\r\n");
    // A file that cannot be written changes nothing and reports nothing.
    rig.core->schreibe_ini("A", "b", "c", rig.tmp.path() + "/no/such/folder/x.ini");
}

TEST(LeseSprache, KeyIsTheTrimmedNumber)
{
    CoreRig rig;
    rig.installLanguage("[Language]\r\n1024=OK\r\n[Statistik]\r\n1801=Statistics\r\n");
    rig.core->Start_Core();
    EXPECT_EQ(rig.core->lese_Sprache(1024), "OK");
    // The leading blank is trimmed before the key is looked up, so number and text forms reach the
    // same entry.
    EXPECT_EQ(rig.core->lese_Sprache(" 1024"), "OK");
    EXPECT_EQ(rig.core->lese_Sprache(1024, "Language"), "OK");
    EXPECT_EQ(rig.core->lese_Sprache(1801, "Statistik"), "Statistics");
    // 1801 exists under Statistik, but without a section argument the search does not go there and
    // the answer is empty.
    EXPECT_EQ(rig.core->lese_Sprache(1801), "");
    EXPECT_EQ(rig.core->lese_Sprache(4711), "");
}

TEST(LeseSprache, FollowsTheFileAndTheLanguage)
{
    CoreRig rig;
    rig.installLanguage("[Language]\r\n1024=OK\r\n");
    rig.core->Start_Core();
    EXPECT_EQ(rig.core->lese_Sprache(1024), "OK");
    // The text was already read once as OK, and nothing tells the core about the new file content;
    // an answer kept from the first lookup would fail here.
    rig.write(rig.file("Language/English.dll"), "[Language]\r\n1024=Okay\r\n");
    EXPECT_EQ(rig.core->lese_Sprache(1024), "Okay");

    rig.write(rig.file("Language/Language.cfg"), "[Language]\r\nTotal=2\r\nLang0=English\r\nLang1=Deutsch\r\n");
    rig.write(rig.file("Language/Deutsch.dll"), "[Language]\r\n1024=Gut\r\n");
    // Index 1 selects Lang1. Language_Paths works out the two paths from the stored index, and
    // Set_Language_Paths puts them into use, so the language changes without a second Start_Core.
    rig.core->SaveSetting("Language", "Used", "1");
    const auto paths = rig.core->Language_Paths();
    rig.core->Set_Language_Paths(paths.first, paths.second);
    EXPECT_EQ(rig.core->lese_Sprache(1024), "Gut");
}

TEST(TraceOut, NothingWhileOff)
{
    CoreRig rig;
    // No trace setting is stored and Start_Core has not run: the line must reach neither channel.
    rig.core->Trace_Out(" Kuv TX 1: ", "\xBD\x40\x12", 0);
    EXPECT_TRUE(rig.debugOutput->lines.isEmpty());
    EXPECT_TRUE(rig.traceViewer->lines.isEmpty());
}

TEST(TraceOut, LineFormsOfBothChannels)
{
    // The same two calls run once per channel, because the viewer form sets tabs around the label
    // and the debug output form does not.
    for (bool viewer : {false, true}) {
        CoreRig rig;
        rig.core->SaveSetting("Trace", "TraceOn", "1");
        rig.core->SaveSetting("Trace", "UseDebugview", viewer ? "1" : "0");
        rig.core->Start_Core();
        // The last argument picks the form of the data: 0 writes the bytes as hex, so BD 40 12
        // becomes BD:40:12:, and 1 writes the text as it stands.
        rig.core->Trace_Out(" Kuv TX 1: ", "\xBD\x40\x12", 0);
        rig.core->Trace_Out("Kuv:", "link up", 1);
        // Read after the lines were written, yet expected inside them; this holds because the
        // rig's clock shows the same time for both.
        const QByteArray t = rig.core->TimeText();
        const auto& used = viewer ? rig.traceViewer->lines : rig.debugOutput->lines;
        const auto& unused = viewer ? rig.debugOutput->lines : rig.traceViewer->lines;
        const QList<QByteArray> want = viewer
            ? QList<QByteArray>{t + "\t:Kuv TX 1: \tBD:40:12:", t + "\t:Kuv:\tlink up"}
            : QList<QByteArray>{t + ":Kuv TX 1: BD:40:12:", t + ":Kuv:link up"};
        EXPECT_EQ(used, want);
        EXPECT_TRUE(unused.isEmpty());
    }
}

TEST(TraceOut, MissingViewerDropsTheLine)
{
    CoreRig rig;
    rig.core->SaveSetting("Trace", "TraceOn", "1");
    rig.core->SaveSetting("Trace", "UseDebugview", "1");
    rig.core->Start_Core();
    // The line written meanwhile is neither kept for later nor sent to the other channel: once the
    // viewer is back, only the second line is there.
    rig.traceViewer->available = false;
    rig.core->Trace_Out("Kuv:", "lost", 1);
    rig.traceViewer->available = true;
    rig.core->Trace_Out("Kuv:", "seen", 1);
    EXPECT_EQ(rig.traceViewer->lines.size(), 1);
    EXPECT_TRUE(rig.debugOutput->lines.isEmpty());
}

TEST(WriteErrorLog, TracesFourLinesWhileOn)
{
    CoreRig rig;
    rig.core->SaveSetting("Trace", "TraceOn", "1");
    rig.core->Start_Core();
    QList<ErrorRecord> seen;
    QObject::connect(rig.core.get(), &ConsoleCore::errorRecorded, [&](const ErrorRecord& r) { seen.append(r); });
    // Text, source and detail each get a line, and the time follows as the fourth. The empty
    // detail still produces its line, so the count stays at four, while the signal comes once for
    // the whole record.
    rig.core->Write_ErrorLog({"6: Overflow", "Sende_Tarnel", ""});
    const QByteArray t = rig.core->TimeText();
    EXPECT_EQ(rig.debugOutput->lines,
              QList<QByteArray>({t + ":Kuv ERR: 6: Overflow", t + ":Kuv ERR: Sende_Tarnel", t + ":Kuv ERR: ",
                                 t + ":Kuv ERR: " + t}));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].source, "Sende_Tarnel");
}

TEST(SwitchTrace, QuestionsAndEffects)
{
    // With mode 0 the question comes only while tracing is on; with 1 or 5 it comes in both
    // states. In the third row nothing is asked, so the prepared Yes must have no effect.
    const struct { bool on; int mode; int answer; bool asked; QByteArray text; bool after; } cases[] = {
        {true, 0, Msg::Yes, true, "Trace is on.\r\nChanging to off?", false},
        {true, 1, Msg::No, true, "Trace is on.\r\nChanging to off?", true},
        {false, 0, Msg::Yes, false, "", false},
        {false, 1, Msg::Yes, true, "Trace is off.\r\nChanging to on?", true},
        {false, 5, Msg::No, true, "Trace is off.\r\nChanging to on?", false},
    };
    for (const auto& c : cases) {
        CoreRig rig;
        rig.core->SaveSetting("Trace", "TraceOn", c.on ? "1" : "0");
        rig.core->Start_Core();
        // The answer has to be laid ready first, because the question is asked and answered inside
        // Switch_Trace.
        rig.prompter->answerMsg(c.answer);
        rig.core->Switch_Trace(c.mode);
        ASSERT_EQ(rig.prompter->prompts.size(), c.asked ? 1 : 0) << c.on << c.mode;
        if (c.asked) {
            EXPECT_EQ(rig.prompter->prompts[0].text, c.text);
            EXPECT_EQ(rig.prompter->prompts[0].caption, "Pultora 2.0");
            EXPECT_EQ(rig.prompter->prompts[0].style & Msg::ButtonsMask, Msg::YesNo);
        }
        EXPECT_EQ(rig.core->TraceActive(), c.after);
        // The new state must also reach the settings, or the next start would come up with the old
        // one.
        EXPECT_EQ(rig.core->GetSetting("Trace", "TraceOn"), c.after ? "1" : "0");
    }
}

TEST(UsedPsw, PlainValueMovesIntoTheCredentialStore)
{
    CoreRig rig;
    rig.core->SaveSetting("Setup", "Used-PSW", "s3cret");
    // This first read does the move: it returns the plain value, files it under Setup/Used-PSW in
    // the credential store and removes it from the settings.
    EXPECT_EQ(rig.core->Get_UsedPSW(), "s3cret");
    EXPECT_EQ(rig.credentials->secrets.value("Setup/Used-PSW"), "s3cret");
    EXPECT_FALSE(rig.core->settings().value("Setup", "Used-PSW").has_value());
    // Looks at the file on disk as well, since a value gone from memory alone would still be
    // readable there.
    EXPECT_FALSE(rig.read(rig.settingsFile()).contains("s3cret"));
    EXPECT_EQ(rig.core->Get_UsedPSW(), "s3cret");   // now from the credential store
}

TEST(UsedPsw, FailedMoveKeepsThePlainValueAndRecordsOnce)
{
    CoreRig rig;
    rig.credentials->available = false;
    // Stored with other upper and lower case than the core uses for reading; the value must be
    // found all the same.
    rig.core->SaveSetting("SETUP", "used-psw", "s3cret");
    int records = 0;
    QObject::connect(rig.core.get(), &ConsoleCore::errorRecorded, [&](const ErrorRecord& r) {
        ++records;
        EXPECT_FALSE(r.text.contains("s3cret"));
    });
    // Both reads try a store that is not available. The plain value is the sole copy then, so it
    // has to stay and be returned, and the second failure must not add another record.
    EXPECT_EQ(rig.core->Get_UsedPSW(), "s3cret");
    EXPECT_EQ(rig.core->Get_UsedPSW(), "s3cret");
    EXPECT_EQ(records, 1);
    EXPECT_EQ(rig.core->GetSetting("Setup", "Used-PSW"), "s3cret");
}

TEST(UsedPsw, SaveGoesOnlyToTheCredentialStore)
{
    CoreRig rig;
    rig.core->SaveSetting("Setup", "Used-PSW", "old");
    EXPECT_TRUE(rig.core->Save_UsedPSW("new"));
    EXPECT_EQ(rig.credentials->secrets.value("Setup/Used-PSW"), "new");
    // Saving also clears the old plain value; left in place, it would keep an outdated password in
    // the file.
    EXPECT_FALSE(rig.core->settings().value("Setup", "Used-PSW").has_value());
    EXPECT_EQ(rig.core->Get_UsedPSW(), "new");

    rig.credentials->available = false;
    // Without the store the save reports false and does not fall back to the settings file. The
    // read after it is empty, because the plain value is gone and the store cannot be asked.
    EXPECT_FALSE(rig.core->Save_UsedPSW("newer"));
    EXPECT_FALSE(rig.read(rig.settingsFile()).contains("newer"));
    EXPECT_EQ(rig.core->Get_UsedPSW(), "");
}

// The console's own store looks for the keyring module in the program folder;
// one that is not there is said in the error record, and no password is read.
TEST(UsedPsw, TheKeyringModuleIsLookedForInTheProgramFolder)
{
    CoreRig rig;
    // make() hands this null pointer on in the options, and the core then uses a store of its own
    // instead of the fake.
    rig.credentials.reset();
    rig.core = rig.make();
    QByteArrayList records;
    QObject::connect(rig.core.get(), &ConsoleCore::errorRecorded, [&](const ErrorRecord& r) { records << r.text; });
    EXPECT_EQ(rig.core->Get_UsedPSW(), "");
    ASSERT_EQ(records.size(), 1);
#ifdef PULTORA_HAVE_KEYCHAIN
    EXPECT_TRUE(records[0].startsWith("Setup/Used-PSW could not be read: The secret service library cannot be loaded: "
                                      + QFile::encodeName(rig.appDir())))
        << records[0].toStdString();
#else
    EXPECT_EQ(records[0], "Setup/Used-PSW could not be read: No secret service support built in");
#endif
}

TEST(Warte, PausesOnTheCoreClock)
{
    CoreRig rig;
    int nested = 0;
    // Warte(1.0) notes 1.0 and runs this handler, whose inner Warte(0.1) notes 0.1 and runs it
    // again. The test on 1.0 ends the recursion there, so two pauses and two counts result.
    rig.clock->onPause = [&](double s) {
        if (s == 1.0)
            rig.core->Warte(0.1);   // a handler inside the pause may pause again
        ++nested;
    };
    rig.core->Warte(1.0);
    EXPECT_EQ(rig.clock->pauses, QList<double>({1.0, 0.1}));
    EXPECT_EQ(nested, 2);
}

TEST(SystemClock, PauseRunsEventsAndEndsAfterTheTime)
{
    SystemClock clock;
    bool fired = false;
    // A timer of 0 ms fires only when an event loop runs, so fired proves that pause handles
    // events.
    QTimer::singleShot(0, [&] { fired = true; });
    clock.pause(-1);   // a negative pause lets pending events run once
    EXPECT_TRUE(fired);

    int ticks = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] { ++ticks; });
    t.start(5);
    QElapsedTimer e;
    e.start();
    // 0.05 seconds are 50 ms, enough for about ten ticks of the 5 ms timer. Just one is required,
    // and the time has no upper bound, so a busy machine does not break the test.
    clock.pause(0.05);
    EXPECT_GE(e.elapsed(), 50);
    EXPECT_GE(ticks, 1);
}

TEST(ShowHelp, OpensTheHelpFileOrSaysItIsMissing)
{
    CoreRig rig;
    // The texts are empty, but the language list names English, and that name gives the help file
    // its path.
    rig.installLanguage("[Language]\r\n");
    rig.core->Start_Core();
    rig.core->Show_Help();
    ASSERT_EQ(rig.prompter->prompts.size(), 1);
    EXPECT_TRUE(rig.prompter->prompts[0].text.contains("English.chm"));
    EXPECT_TRUE(rig.shell->calls.isEmpty());

    // The message above names English.chm, while the file that gets opened is the .html of the
    // same name beside it.
    rig.write(rig.file("Language/English.html"), "<html></html>");
    rig.core->Show_Help();
    ASSERT_EQ(rig.shell->calls.size(), 1);
    EXPECT_EQ(rig.shell->calls[0].program, "open");
    EXPECT_EQ(rig.shell->calls[0].arguments, QStringList{rig.file("Language/English.html")});
    // Still the one message from the first call: a help file that is found opens without a prompt.
    EXPECT_EQ(rig.prompter->prompts.size(), 1);
}

TEST(KuvSoftBinding, MissingLibraryGivesFailureAnswerAndAnErrorRecord)
{
    CoreRig rig;
    int records = 0;
    QObject::connect(rig.core.get(), &ConsoleCore::errorRecorded, [&](const ErrorRecord&) { ++records; });
    EXPECT_EQ(rig.core->kuvSoft().MAKE_ENB_DIAL("12"), QByteArray());
    EXPECT_GE(records, 1);
}

TEST(InstalledLanguage, EnglishHasTheCommonTexts)
{
    CoreRig rig;
    // Expects the test program in a folder next to bin. The installed files are copied into the
    // rig, so the core works on copies.
    const QString installed = QCoreApplication::applicationDirPath() + "/../bin/Language";
    for (const char* f : {"Language.cfg", "English.dll"})
        ASSERT_TRUE(QFile::copy(installed + "/" + f, rig.file(QString("Language/") + f))) << f;
    rig.core->Start_Core();
    EXPECT_EQ(rig.core->paths().File_Language, rig.file("Language/English.dll"));
    for (const QByteArray& t : rig.core->Std_Texte())
        EXPECT_FALSE(t.isEmpty());
    EXPECT_EQ(rig.core->Std_Text(1024), "OK");
    EXPECT_EQ(rig.core->Std_Text(92034), "Error: ");   // the blank before the description stays
    EXPECT_FALSE(rig.core->lese_Sprache(1801, "Statistik").isEmpty());
}
