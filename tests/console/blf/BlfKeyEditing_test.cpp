/*
 * Runs the key menu's commands against a page of 50 keys and checks the results in the key file,
 * the captions, the tooltips and the number table. Each command first records its key with a right
 * click and then runs by its number: 1 sets a number and name, 2 clears, 3 inserts, 4 makes a
 * heading, 6 copies, 7 cuts and 8 pastes. Answers to the prompts must be queued before the
 * command. The last test makes writing fail and checks that the keys keep what they held.
 */
#include "BlfEditRig.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace pultora;
using namespace blf_test;

namespace {

class BlfKeyEdit : public ::testing::Test {
protected:
    BlfEditRig rig;
    void SetUp() override { ASSERT_NE(rig.openPage(50, fiftyKeys()), nullptr); }
    void clipboard(const QByteArray& text) { QGuiApplication::clipboard()->setText(QString::fromLatin1(text)); }
    QByteArray clipboard() const { return QGuiApplication::clipboard()->text().toLatin1(); }
};

// Every command at the first key, in the middle and at the last key.
const int kKeys[] = {0, 25, 49};

TEST_F(BlfKeyEdit, NewKeyWritesTheEntryAndShowsTheNumberWithTheNameAsTooltip)
{
    for (const int i : kKeys) {
        // The number is asked for first, then the name, and the answers are taken in that order.
        rig.prompter->answerInput("777"); rig.prompter->answerInput("Reception");
        rig.command(i, 1);
        EXPECT_EQ(rig.entry(i), "777\x7FReception") << i;
        EXPECT_EQ(rig.caption(i), "777") << i;
        EXPECT_EQ(rig.toolTip(i), "Reception") << i;
        EXPECT_EQ(rig.number(i), "777") << i;
    }
    // An empty number stores nothing; an empty name is accepted.
    rig.prompter->answerInput("");
    rig.command(3, 1);
    EXPECT_EQ(rig.entry(3), keyOf(3));
    rig.prompter->answerInput("778"); rig.prompter->answerInput("");
    rig.command(3, 1);
    // Character 127 stays after the number though no name follows.
    EXPECT_EQ(rig.entry(3), "778\x7F");
    EXPECT_EQ(rig.entry(50), "999\x7FOutside");
}

TEST_F(BlfKeyEdit, ClearLeavesAnEmptyEntryAndAFreeKeyWithoutMovingTheOthers)
{
    for (const int i : kKeys) {
        rig.command(i, 2);
        EXPECT_EQ(rig.entry(i), "") << i;
        EXPECT_EQ(rig.caption(i), "") << i;
        EXPECT_EQ(rig.toolTip(i), "") << i;
        EXPECT_EQ(rig.number(i), "") << i;
    }
    EXPECT_EQ(rig.entry(1), keyOf(1));
    EXPECT_EQ(rig.entry(48), keyOf(48));
    // The key is in the file with an empty value, not removed.
    EXPECT_TRUE(rig.core->lese_ini("BLF1", "0", rig.core->paths().File_UserCfg).isEmpty());
    QFile f(rig.core->paths().File_UserCfg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The line break before 0= ties the match to a whole line, so an empty entry 10 or 20 cannot
    // satisfy it.
    EXPECT_TRUE(f.readAll().contains("\r\n0=\r\n"));
}

TEST_F(BlfKeyEdit, CaptionMakesAHeadingThatLosesItsNumberAndState)
{
    for (const int i : kKeys) {
        // Painted as called first, so the idle colour checked below shows that the command took
        // the state off the key.
        dispatch::put(rig.page(1)->BT_BLF(i), "BackColor", rig.core->colors().ColorBlfCalled);
        rig.prompter->answerInput("Sales");
        rig.command(i, 4);
        EXPECT_EQ(rig.entry(i), "XXX\x7FSales") << i;
        EXPECT_EQ(rig.caption(i), "Sales") << i;
        EXPECT_TRUE(rig.underlined(i)) << i;
        EXPECT_EQ(rig.toolTip(i), "") << i;
        EXPECT_EQ(rig.number(i), "") << i;
        EXPECT_EQ(rig.key(1, i)->property("BackColor").toLongLong(), rig.core->colors().ColorBlfIdle) << i;
    }
    // A number set on a heading shows without underline.
    rig.prompter->answerInput("301"); rig.prompter->answerInput("Anna");
    rig.command(0, 1);
    EXPECT_FALSE(rig.underlined(0));
    EXPECT_EQ(rig.caption(0), "301");
}

TEST_F(BlfKeyEdit, InsertPushesTheKeysOnAndTheLastOneBeyondThePage)
{
    for (const int i : kKeys) {
        // An insert shifts the whole rest of the page, so each position starts from a rig of its
        // own with the keys in their first order.
        BlfEditRig fresh;
        ASSERT_NE(fresh.openPage(50, fiftyKeys()), nullptr);
        fresh.command(i, 3);
        EXPECT_EQ(fresh.entry(i), "") << i;
        EXPECT_EQ(fresh.number(i), "") << i;
        EXPECT_EQ(fresh.entry(50), keyOf(49)) << i; // not shown
        if (i < 49) {
            EXPECT_EQ(fresh.entry(i + 1), keyOf(i)) << i;
            EXPECT_EQ(fresh.caption(i + 1), QString::number(200 + i)) << i;
            // Key 49 now holds what key 48 held, 200 + 48 = 248.
            EXPECT_EQ(fresh.number(49), QByteArray::number(248)) << i;
        }
        if (i > 0)
            EXPECT_EQ(fresh.entry(i - 1), keyOf(i - 1)) << i;
    }
}

TEST_F(BlfKeyEdit, CutPutsTheEntryOnTheClipboardAndPullsTheKeysBack)
{
    for (const int i : kKeys) {
        BlfEditRig fresh;
        ASSERT_NE(fresh.openPage(50, fiftyKeys()), nullptr);
        fresh.command(i, 7);
        EXPECT_EQ(clipboard(), keyOf(i)) << i;
        EXPECT_EQ(fresh.entry(49), "") << i; // the last key is free even though entry 50 holds something
        EXPECT_EQ(fresh.entry(50), "999\x7FOutside") << i;
        if (i < 49) {
            // A cut at 25 puts entry 26 on key 25, so its caption reads 226, and the last move
            // fills key 48 from key 49.
            EXPECT_EQ(fresh.entry(i), keyOf(i + 1)) << i;
            EXPECT_EQ(fresh.caption(i), QString::number(201 + i)) << i;
            EXPECT_EQ(fresh.entry(48), keyOf(49)) << i;
        }
        if (i > 0)
            EXPECT_EQ(fresh.entry(i - 1), keyOf(i - 1)) << i;
    }
}

TEST_F(BlfKeyEdit, CopyAndPasteCarryNumberKeysAndHeadings)
{
    rig.command(10, 6);
    EXPECT_EQ(clipboard(), keyOf(10));
    for (const int i : kKeys) {
        rig.command(i, 8);
        EXPECT_EQ(rig.entry(i), keyOf(10)) << i;
        EXPECT_EQ(rig.number(i), "210") << i;
        EXPECT_EQ(rig.toolTip(i), "N10") << i;
    }
    clipboard("XXX\x7FOffice");
    rig.command(49, 8);
    EXPECT_EQ(rig.entry(49), "XXX\x7FOffice");
    EXPECT_TRUE(rig.underlined(49));
    // A text without character 127 beeps and changes nothing.
    clipboard("4711");
    const int beeps = rig.prompter->beeps();
    rig.command(0, 8);
    EXPECT_EQ(rig.entry(0), keyOf(10));
    EXPECT_EQ(rig.prompter->beeps(), beeps + 1);
}

TEST_F(BlfKeyEdit, InsertThenDeleteAtTheSameKeyRestoresAllButTheLastKey)
{
    rig.command(5, 3);
    // The insert left key 5 empty and 205 on key 6; the cut takes out the empty key and pulls 205
    // back. What the insert pushed to entry 50 lies beyond the page and does not come back, so key
    // 49 ends free.
    rig.command(5, 7);
    for (int i = 0; i < 49; ++i)
        ASSERT_EQ(rig.entry(i), keyOf(i)) << i;
    EXPECT_EQ(rig.entry(49), "");
    EXPECT_EQ(rig.number(49), "");
    EXPECT_EQ(rig.entry(50), keyOf(49));
}

TEST_F(BlfKeyEdit, AKeyFileThatCannotBeWrittenKeepsItsEntriesAndIsRecorded)
{
    QList<ErrorRecord> errors;
    QObject::connect(rig.core.get(), &ConsoleCore::errorRecorded, [&](const ErrorRecord& e) { errors << e; });
    // A line break in a value would break the file: nothing is written, the key keeps what it shows.
    rig.editor->Set_BLF_Key("BLF1", 4, "1\r\n[BLF1]\r\n0=666", "x", 1);
    EXPECT_EQ(rig.entry(4), keyOf(4));
    // The value's last line reads 0=666, so key 0 is the one that could change if the text reached
    // the file as lines.
    EXPECT_EQ(rig.entry(0), keyOf(0));
    EXPECT_EQ(rig.number(4), "204");
    EXPECT_EQ(rig.caption(4), "204");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].source, "Set_BLF_Key");
    // A key file that cannot be read (here a folder in its place) is not replaced.
    const QString file = rig.core->paths().File_UserCfg;
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    rig.command(5, 3);
    EXPECT_TRUE(QFileInfo(file).isDir());
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[1].source, "Move_BLF_Keys");
    // The number table is checked as well: with the move not stored, key 5 keeps 205 and is not
    // emptied as by a successful insert.
    EXPECT_EQ(rig.number(5), "205");
}

} // namespace
