/*
 * Checks what ConsoleCore sets up when it is constructed and in Start_Core: paths, keys, colours,
 * icons, language and log. Tests prepare the settings or files in a fresh CoreRig, call Start_Core
 * and compare the values the core then holds. The order matters, since stored values are taken
 * over during Start_Core. The log tests compare the bytes of Log.trc, which works because the
 * rig's clock stands still. The last test covers the process state that must hold before a setting
 * is read.
 */
#include "tests/support/CoreRig.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/prctl.h>

#include "platform/settings/CoreDumps.h"

using namespace pultora;
using pultora::testing::CoreRig;

TEST(ConsoleCoreStartup, EmptyStoreGivesTheDefaults)
{
    CoreRig rig;
    // The entries are deliberately not in number order, as the position in Std_Texte does not
    // follow the file: 1030 has to land at index 2. The quotes around 92034 keep its trailing
    // blank.
    rig.installLanguage("[Language]\r\n1024=OK\r\n1025=Cancel\r\n1030=Connecting\r\n1029=Ready\r\n"
                        "1031=Softphone\r\n92034=\"Error: \"\r\n");
    rig.core->Start_Core();
    ConsoleCore& c = *rig.core;
    const QString app = rig.appDir() + "/";

    EXPECT_EQ(c.paths().App_Path, app);
    EXPECT_EQ(c.paths().File_LangCfg, app + "Language/Language.cfg");
    EXPECT_EQ(c.paths().File_Language, app + "Language/English.dll");
    EXPECT_EQ(c.paths().HelpFilePath, app + "Language/English.chm");
    EXPECT_EQ(c.paths().File_PortCfg, app + "PULTOVPL.cfg");
    EXPECT_EQ(c.paths().File_Portlist, app + "PULTOVPL.cfg");
    EXPECT_EQ(c.paths().File_NetState, app + "NetState.idx");
    EXPECT_EQ(c.paths().File_Log, app + "Log.trc");
    EXPECT_EQ(c.paths().File_Statistic, app + "Statistic.txt");
    EXPECT_TRUE(c.paths().File_UserCfg.startsWith(app));
    EXPECT_TRUE(c.paths().File_UserCfg.endsWith(".cfg"));
    EXPECT_EQ(c.paths().File_Database, app + "vf.adb");
    // The default path is also written back to the settings, so a later start finds it as a stored
    // value.
    EXPECT_EQ(c.GetSetting("Setup", "Database"), (app + "vf.adb").toLatin1());

    EXPECT_FALSE(c.TraceActive());
    EXPECT_FALSE(c.UseDebugview());
    EXPECT_EQ(c.phoneKeys().KeyService, 18);
    EXPECT_EQ(c.phoneKeys().KeyWW, 19);
    EXPECT_EQ(c.phoneKeys().KeyLeft, 15);
    EXPECT_EQ(c.phoneKeys().KeyOK, 17);
    EXPECT_EQ(c.phoneKeys().KeyRight, 16);
    // Without stored values, each key code from 2 to 12 equals its own index.
    for (int i = 2; i <= 12; ++i)
        EXPECT_EQ(c.Keycodes()[i], i);
    EXPECT_EQ(c.colors().ColorBlfIdle, 0x8000000Fu);
    EXPECT_EQ(c.colors().ColorBlfCalled, 0x80FFFFu);
    EXPECT_EQ(c.colors().ColorBlfIntBusy, 0x80FF80u);
    EXPECT_EQ(c.colors().ColorBlfExtBusy, 0x0000FFu);
    EXPECT_EQ(c.colors().ColorBlfForward, 0xFF8000u);
    EXPECT_EQ(c.colors().ColorBlfDisturb, 0xC080FFu);
    const CallIcons& i = c.callIcons();
    // The last two defaults do not follow the order of this list: Other_Call is 8 and Vip_Call is
    // 7.
    EXPECT_EQ(QList<int>({i.Call_Extern, i.Call_Intern, i.Forw_Extern, i.Forw_Intern, i.Recall_Extern,
                          i.Recall_Intern, i.Dor_Call, i.Other_Call, i.Vip_Call}),
              QList<int>({0, 1, 2, 3, 4, 5, 6, 8, 7}));
    EXPECT_EQ(c.Std_Text(1024), "OK");
    EXPECT_EQ(c.Std_Text(1029), "Ready");
    EXPECT_EQ(c.Std_Text(92034), "Error: ");
    EXPECT_EQ(c.Std_Texte()[2], "Connecting");
    EXPECT_FALSE(c.flags().BlfShowIcon);
}

TEST(ConsoleCoreStartup, ProgramFolderGetsOneSlash)
{
    CoreRig rig([](CoreOptions& o) { o.appPath += "/"; });
    EXPECT_EQ(rig.core->paths().App_Path, rig.appDir() + "/");
}

// The core knows no dialogs of its own: a core made without a prompter would
// answer every question silently, so it is refused.
TEST(ConsoleCoreStartup, RefusesToStartWithoutAPrompter)
{
    CoreRig rig;
    EXPECT_THROW(rig.make([](CoreOptions& o) { o.prompter.reset(); }), std::invalid_argument);
}

TEST(ConsoleCoreStartup, LanguageIndexFromTheStore)
{
    // A blank entry counts as index 0 and gives English. Index 7 lies beyond the two listed
    // languages, so the name is empty and the path ends in Language/.dll.
    const struct { QByteArray used; QString want; } cases[] = {
        {"   ", "English"}, {"1", "Deutsch"}, {"7", ""},
    };
    for (const auto& c : cases) {
        CoreRig rig;
        rig.write(rig.file("Language/Language.cfg"), "[Language]\r\nTotal=2\r\nLang0=English\r\nLang1=Deutsch\r\n");
        rig.core->SaveSetting("Language", "Used", c.used);
        rig.core->Start_Core();
        EXPECT_EQ(rig.core->paths().File_Language, rig.file("Language/" + c.want + ".dll")) << c.used.constData();
        EXPECT_EQ(rig.core->paths().HelpFilePath, rig.file("Language/" + c.want + ".chm"));
    }
}

TEST(ConsoleCoreStartup, MissingLanguageFilesGiveEmptyTexts)
{
    CoreRig rig;
    rig.core->Start_Core();
    // Without a language list the name is empty too; the start goes on, and lookups in the missing
    // file give empty texts.
    EXPECT_EQ(rig.core->paths().File_Language, rig.file("Language/.dll"));
    for (const QByteArray& t : rig.core->Std_Texte())
        EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(rig.core->lese_Sprache(1024), "");
}

TEST(ConsoleCoreStartup, StoredDatabasePathIsKept)
{
    CoreRig rig;
    // Section and key differ in case from Setup and Database, yet the entry must be found, or the
    // default would replace it.
    rig.core->SaveSetting("SETUP", "database", "/srv/book/vf.adb");
    rig.core->Start_Core();
    EXPECT_EQ(rig.core->paths().File_Database, "/srv/book/vf.adb");
}

TEST(ConsoleCoreStartup, KeycodesRoundHalfToEven)
{
    // Halves go to the even neighbour: 7.5 to 8, 6.5 to 6. Blanks between digits are skipped, so "
    // 1 1" reads as 11, and &HA is hexadecimal 10. 99999 exceeds the 16-bit maximum of 32767; the
    // entry then keeps 0, not the default 5 of this index.
    const struct { QByteArray stored; short want; } cases[] = {
        {"7.5", 8}, {"6.5", 6}, {"abc", 0}, {" 1 1", 11}, {"&HA", 10}, {"99999", 0},  // too big: the value before stays
    };
    for (const auto& c : cases) {
        CoreRig rig;
        // Key_Hold is the setting behind index 5 of Keycodes.
        rig.core->SaveSetting("Keycode", "Key_Hold", c.stored);
        rig.core->Start_Core();
        EXPECT_EQ(rig.core->Keycodes()[5], c.want) << c.stored.constData();
    }
}

TEST(ConsoleCoreStartup, SettingsChangeKeysColoursAndIcons)
{
    CoreRig rig;
    ConsoleCore& c = *rig.core;
    c.SaveSetting("Setup", "KeyOK", "21");
    c.SaveSetting("Setup", "BLF_ShowIcon", "1");
    c.SaveSetting("Trace", "TraceOn", "1");
    c.SaveSetting("Trace", "UseDebugview", "1");
    // Icon settings are stored one higher than the core holds them: "1" becomes 0 and "0" becomes
    // -1. "x" reads as 0 and so becomes -1 as well.
    c.SaveSetting("Setup", "Call_Extern", "1");
    c.SaveSetting("Setup", "Call_Intern", "0");
    c.SaveSetting("Setup", "Vip_Call", "x");
    // 65280 is 0x00FF00; colours are stored as decimal text.
    c.SaveSetting("Setup", "BLF_Called", "65280");
    c.SaveSetting("Setup", "BLF_Disturb", "1e20");   // does not fit: the value before stays
    c.Start_Core();
    EXPECT_EQ(c.phoneKeys().KeyOK, 21);
    EXPECT_TRUE(c.flags().BlfShowIcon);
    EXPECT_TRUE(c.TraceActive());
    EXPECT_TRUE(c.UseDebugview());
    EXPECT_EQ(c.callIcons().Call_Extern, 0);
    EXPECT_EQ(c.callIcons().Call_Intern, -1);
    EXPECT_EQ(c.callIcons().Vip_Call, -1);
    EXPECT_EQ(c.colors().ColorBlfCalled, 65280u);
    // 12615935 is 0xC080FF, the default, so a colour that does not fit leaves the default in
    // place.
    EXPECT_EQ(c.colors().ColorBlfDisturb, 12615935u);
}

TEST(ConsoleCoreLog, StartErrorRecordAndCloseLines)
{
    CoreRig rig;
    rig.core->Start_Core();
    rig.core->Write_ErrorLog({"9: Subscript out of range", "Make_Setup", "BD:7E:0:"});
    rig.core->Log_StartStop(false);
    // Taken after the lines were written; the comparison relies on the clock not having moved on
    // since.
    const QByteArray dt = rig.core->DateTimeText();
    // Unlike trace lines, log lines carry no time in front. A record ends with a line of its own
    // for date and time, where the trace channel gets the time alone.
    const QByteArray want = "Start Attendant: " + dt + "\r\n"
        + QByteArray(41, '*') + "\r\n"
        + "Kuv ERR: 9: Subscript out of range\r\n"
        + "Kuv ERR: Make_Setup\r\n"
        + "Kuv ERR: BD:7E:0:\r\n"
        + "Kuv ERR: " + dt + "\r\n"
        + "Close Attendant: " + dt + "\r\n";
    EXPECT_EQ(rig.read(rig.file("Log.trc")), want);
    EXPECT_TRUE(dt.contains("-"));
    EXPECT_TRUE(dt.contains("14") && dt.contains("07") && dt.contains("09")) << dt.constData();
    // Tracing is off: the record reaches no trace channel.
    EXPECT_TRUE(rig.debugOutput->lines.isEmpty());
}

TEST(ConsoleCoreLog, LongDetailIsCutAndMarkedInLogAndTrace)
{
    CoreRig rig;
    rig.core->SaveSetting("Trace", "TraceOn", "1");
    rig.core->Start_Core();
    // A hostile 5,000-byte line as hex text: 15,000 characters.
    QByteArray hostile;
    // 5000 times three characters make 15000. The limit of 1024 counts characters, not groups: 341
    // groups fill 1023, so the kept part ends in a lone 4.
    for (int i = 0; i < 5000; ++i)
        hostile += "41:";
    const QByteArray whole(1024, 'A');
    rig.core->Write_ErrorLog({"6: Overflow", "IPPort_In_DataIn", hostile});
    rig.core->Write_ErrorLog({"6: Overflow", "IPPort_In_DataIn", whole});
    // Splitting at the line feed leaves the carriage return at the end of each piece, which is why
    // one character is chopped below.
    const QList<QByteArray> lines = rig.read(rig.file("Log.trc")).split('\n');
    QList<QByteArray> details;
    for (const QByteArray& l : lines)
        if (l.startsWith("Kuv ERR: 41:") || l.startsWith("Kuv ERR: AAA"))
            details << l.chopped(1);   // without CR
    ASSERT_EQ(details.size(), 2);
    EXPECT_EQ(details[0], "Kuv ERR: " + hostile.left(1024) + "...[cut, 15000 bytes in all]");
    EXPECT_EQ(details[1], "Kuv ERR: " + whole);   // at the limit: kept whole, no mark
    bool tracedCut = false;
    // Compares just the end, because a trace line begins with the time.
    for (const QByteArray& l : rig.debugOutput->lines)
        tracedCut = tracedCut || l.endsWith(hostile.left(1024) + "...[cut, 15000 bytes in all]");
    EXPECT_TRUE(tracedCut);
}

TEST(ConsoleCoreLog, LogIsAppendedAcrossRuns)
{
    CoreRig rig;
    // The old line must still come first after a start: the log is opened for appending, not
    // emptied.
    rig.write(rig.file("Log.trc"), "old line\r\n");
    rig.core->Start_Core();
    rig.core->Log_StartStop(false);
    const QByteArray log = rig.read(rig.file("Log.trc"));
    EXPECT_TRUE(log.startsWith("old line\r\nStart Attendant: "));
    EXPECT_TRUE(log.endsWith("\r\n"));
}

TEST(ConsoleCoreLog, UnwritableLogDropsLinesSilently)
{
    CoreRig rig;
    // A folder of that name makes opening the log fail for every writer. Start, error record and
    // close must carry on regardless, and the folder must still be there afterwards.
    QDir().mkpath(rig.file("Log.trc"));   // a folder where the file should be
    rig.core->Start_Core();
    rig.core->Write_ErrorLog({"1: x", "y", ""});
    rig.core->Log_StartStop(false);
    EXPECT_TRUE(QFileInfo(rig.file("Log.trc")).isDir());
}

// The settings file may hold the password in clear, and the serial link never
// asks for it: the process must be out of core files and debuggers before the
// first read of the settings, not only once a link asks for the password.
TEST(ConsoleCoreStartup, NoSettingIsReadByADumpableProcess)
{
    CoreRig rig;
    rig.write(rig.settingsFile(), "[Setup]\r\nUsedPort=0\r\nUsed-PSW=secret\r\n");
    // The rig's constructor has already made a core, which may have changed the process flag. That
    // core goes first, then the flag is set back to 1, so that the new core has to clear it
    // itself.
    rig.core.reset();
    ASSERT_EQ(prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);   // as a new process is
    rig.core = rig.make();
    // Checked before GetSetting, since the flag must already be cleared when the constructor
    // returns; Start_Core must not set it again either.
    EXPECT_FALSE(Dumpable());
    EXPECT_EQ(rig.core->GetSetting("Setup", "UsedPort"), "0");
    rig.core->Start_Core();
    EXPECT_FALSE(Dumpable());
}
