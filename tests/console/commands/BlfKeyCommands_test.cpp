// The BLF key menu's commands on the key last right-clicked, with a real key
// file to copy from and a recording key editor.
#include "CommandFixture.h"

#include "console/commands/BlfKeyCommands.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace pultora;
using namespace pultora::testing;

namespace {

// Each test starts with a loaded window and key 2, number 210, as the one right-clicked. The key
// editor only logs its calls, so the key file keeps the contents written here whatever a command
// does.
class BlfKeys : public CommandFixture {
protected:
    QWidget page;

    void SetUp() override
    {
        CommandFixture::SetUp();
        makeCommandCore();
        // A key's line is index=number, then the byte 7F, then the name; XXX in place of a number
        // marks a caption key, and index 1 is left unused. The literal is split before "Front
        // desk" because F is a hex digit and would be read as part of the escape. The core has to
        // exist first, as it supplies the path.
        writeFile(core->paths().File_UserCfg,
                  "[BLF1]\r\n0=101\x7F" "Front desk\r\n2=210\x7FMiller\r\n3=XXX\x7FSales\r\n"
                  "[Phonebook]\r\nWidth=1000\r\n");
        loadWindow();
        page.setObjectName("frm_Blf1");
        on(2, "210");
    }

    // Stands for a right-click on a key, by filling the shared record the commands read. The
    // number given here need not match the one in the key file.
    void on(int16_t index, const QByteArray& number)
    {
        blfKey.PageSection = "BLF1";
        blfKey.PageWindow = &page;
        blfKey.KeyIndex = index;
        blfKey.KeyNumber = number;
    }
    void run(int16_t index) { commands->blfKeys().Pop_BLF_Function(index); }
    static void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
};

} // namespace

TEST_F(BlfKeys, CommandsWithoutQuestions)
{
    struct Case {
        int16_t index;
        QStringList calls;
    };
    // Indexes 1, 4, 6, 7 and 8 ask something or use the clipboard and have tests of their own. The
    // last two rows hold indexes without a command, inside the menu's range and beyond both its
    // ends; they must do nothing.
    const Case cases[] = {
        {0, {"Sende_Umlegen 210"}},
        {2, {"Set_BLF_Key BLF1 2 | 2"}},
        {3, {"Move_BLF_Keys BLF1 2 1"}},
        {11, {"Umleitung_Tln 210 1"}},
        {12, {"Umleitung_Tln 210 0"}},
        {13, {"DND_Aus_Tln 210"}},
        {5, {}}, {9, {}}, {10, {}}, {14, {}}, {-1, {}}, {15, {}}, {32767, {}},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        run(c.index);
        EXPECT_EQ(log.calls, c.calls) << c.index;
    }
    EXPECT_TRUE(prompter->prompts.isEmpty());
}

TEST_F(BlfKeys, NewKeyAsksNumberThenName)
{
    writeFile(appDir.filePath("Language/English.dll"),
              "[Language]\r\n1022=Number?\r\n1013=Name?\r\n1007=New key\r\n1024=OK\r\n1025=Cancel\r\n");
    // The core was already built in SetUp, so the texts just written have to be loaded explicitly.
    core->Load_Std_Texte();
    struct Case {
        QList<QByteArray> answers;
        QStringList calls;
        int questions;
    };
    // An empty name is accepted and stored as "204|", but an empty number ends the command before
    // the name is asked.
    const Case cases[] = {
        {{"204", "Kitchen"}, {"Set_BLF_Key BLF1 2 204|Kitchen 1", "Refresh_BLF_Tasten"}, 2},
        {{"204", ""}, {"Set_BLF_Key BLF1 2 204| 1", "Refresh_BLF_Tasten"}, 2},
        {{""}, {}, 1},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        prompter->prompts.clear();
        for (const QByteArray& a : c.answers)
            prompter->answerInput(a);
        run(1);
        EXPECT_EQ(log.calls, c.calls);
        // Stops here on a wrong count, since the lines below index into the list.
        ASSERT_EQ(prompter->prompts.size(), c.questions);
        EXPECT_EQ(prompter->prompts[0].input.prompt, "Number?");
        EXPECT_EQ(prompter->prompts[0].input.title, "New key");
        EXPECT_EQ(prompter->prompts[0].input.caption1, "OK");
        EXPECT_EQ(prompter->prompts[0].input.caption2, "Cancel");
        EXPECT_EQ(prompter->prompts[0].input.top, 0);   // at its own place
        if (c.questions == 2) {
            EXPECT_EQ(prompter->prompts[1].input.prompt, "Name?");
        }
    }
}

// The key file is Windows-1252: a typed name or number it cannot hold is
// refused with a word naming the question, and nothing of the key changes.
TEST_F(BlfKeys, TextsTheKeyFileCannotHoldAreRefusedAtOk)
{
    writeFile(appDir.filePath("Language/English.dll"),
              "[Language]\r\n1022=Number?\r\n1013=Name?\r\n1017=Caption?\r\n1024=OK\r\n1025=Cancel\r\n");
    core->Load_Std_Texte();
    // Windows-1252 has no Ł or ź, no č and no Devanagari zero, although it does hold ó, Ž, á, ü
    // and ß. So "Žáček" fails on its č alone, and "2०4" is refused even though the character in
    // the middle is a digit.
    const struct {
        int16_t command;
        QList<QString> answers;
        QStringList calls;
        QByteArray refused;   // the question named; empty: none
    } cases[] = {
        {1, {"204", "Łódź"}, {}, "Name?"},
        {1, {"2०4"}, {}, "Number?"},
        {4, {"Žáček"}, {}, "Caption?"},
        {1, {"204", "Müller"}, {"Set_BLF_Key BLF1 2 204|M\u00fcller 1", "Refresh_BLF_Tasten"}, ""},
        {4, {"Grüße"}, {"Set_BLF_Key BLF1 2 XXX|Gr\u00fc\u00dfe 3"}, ""},
    };
    for (const auto& c : cases) {
        log.calls.clear();
        prompter->prompts.clear();
        for (const QString& a : c.answers)
            prompter->answerInputText(a);
        run(c.command);
        EXPECT_EQ(log.calls, c.calls) << c.answers.last().toStdString();
        // Questions and messages share one list, so the refusals are picked out by kind.
        QList<ScriptedPrompter::Prompt> told;
        for (const auto& p : prompter->prompts)
            if (p.kind == ScriptedPrompter::Prompt::Message)
                told << p;
        if (c.refused.isEmpty()) {
            EXPECT_TRUE(told.isEmpty());
            continue;
        }
        ASSERT_EQ(told.size(), 1) << c.answers.last().toStdString();
        EXPECT_TRUE(told[0].text.contains(c.refused)) << told[0].text.constData();
        EXPECT_EQ(told[0].style, Msg::OkOnly | Msg::Exclamation);
    }
}

TEST_F(BlfKeys, CaptionKey)
{
    prompter->answerInput("Sales");
    run(4);
    EXPECT_EQ(log.calls, QStringList({"Set_BLF_Key BLF1 2 XXX|Sales 3"}));
    // An empty answer counts as cancelled: the caption key is not written with an empty text.
    log.calls.clear();
    prompter->answerInput("");
    run(4);
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(BlfKeys, CopyThenPasteOnAnotherKey)
{
    // A known text beforehand shows that the copy really replaced the clipboard.
    setClipboard("something else");
    run(6);
    EXPECT_EQ(clipboard(), QString("210\x7FMiller"));
    EXPECT_TRUE(log.calls.isEmpty());
    on(5, QByteArray());
    run(8);
    // The target is first emptied with mode 2 and then written with mode 1, and the keys are
    // refreshed last.
    EXPECT_EQ(log.calls, QStringList({"Set_BLF_Key BLF1 5 | 2", "Set_BLF_Key BLF1 5 210|Miller 1", "Refresh_BLF_Tasten"}));
}

TEST_F(BlfKeys, CopiedCaptionKeyPastesAsCaptionKey)
{
    // No number is given, yet the copy below yields XXX and Sales: it is taken from the key file
    // by section and index.
    on(3, QByteArray());
    run(6);
    on(7, QByteArray());
    run(8);
    // A caption key is written with mode 3 and, unlike a number key, without a refresh after it.
    EXPECT_EQ(log.calls, QStringList({"Set_BLF_Key BLF1 7 | 2", "Set_BLF_Key BLF1 7 XXX|Sales 3"}));
}

TEST_F(BlfKeys, CutCopiesAndRemovesTheKey)
{
    run(7);
    EXPECT_EQ(clipboard(), QString("210\x7FMiller"));
    // The closing 2 tells a cut from the plain removal of command 3, which passes 1.
    EXPECT_EQ(log.calls, QStringList({"Move_BLF_Keys BLF1 2 2"}));
    // An unused key copies as an empty text.
    on(9, QByteArray());
    run(6);
    EXPECT_EQ(clipboard(), QString());
}

TEST_F(BlfKeys, PasteOfClipboardTexts)
{
    struct Case {
        QString text;
        QStringList calls;
        int beeps;
    };
    // A text needs a 7F in its first line, otherwise the paste only beeps and the key is not even
    // emptied. What follows a second 7F is dropped. In "204\rX" the line ends at the CR, before
    // any 7F, and a text starting with LF has an empty first line, so both beep.
    const Case cases[] = {
        {"204\x7FKitchen", {"Set_BLF_Key BLF1 2 | 2", "Set_BLF_Key BLF1 2 204|Kitchen 1", "Refresh_BLF_Tasten"}, 0},
        {"204\x7FKitchen\x7Fmore", {"Set_BLF_Key BLF1 2 | 2", "Set_BLF_Key BLF1 2 204|Kitchen 1", "Refresh_BLF_Tasten"}, 0},
        {"204", {}, 1},
        {"", {}, 1},
        // Only the first line: no line break reaches the key file.
        {"204\x7FKit\r\n[BLF1]\r\n0=666\x7F" "Evil", {"Set_BLF_Key BLF1 2 | 2", "Set_BLF_Key BLF1 2 204|Kit 1", "Refresh_BLF_Tasten"}, 0},
        {"204\x7FKit\n0=666", {"Set_BLF_Key BLF1 2 | 2", "Set_BLF_Key BLF1 2 204|Kit 1", "Refresh_BLF_Tasten"}, 0},
        {"204\rX\x7F" "Evil", {}, 1},
        {"\n204\x7F" "Evil", {}, 1},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        // The beep count runs on through the loop, so each case is judged by the difference.
        const int before = prompter->beeps();
        setClipboard(c.text);
        run(8);
        EXPECT_EQ(log.calls, c.calls) << c.text.toStdString();
        EXPECT_EQ(prompter->beeps() - before, c.beeps) << c.text.toStdString();
    }
}

TEST_F(BlfKeys, PasteAfterThePortListCopyTakesItsLinesOnce)
{
    // The clipboard holds a good key text throughout, so the first paste shows that the import
    // mode wins over it and the second that the mode is used up.
    setClipboard("204\x7FKitchen");
    importCopyMode = true;
    run(8);
    // The page's resizer is detached for the import and attached again afterwards; the import
    // starts at the clicked key, 2.
    EXPECT_EQ(log.calls, QStringList({"resizer frm_Blf1 detached", "Import_BLF_Liste BLF1 frm_Blf1 2",
                                      "resizer frm_Blf1 attached"}));
    EXPECT_FALSE(importCopyMode);
    log.calls.clear();
    run(8);
    EXPECT_EQ(log.calls, QStringList({"Set_BLF_Key BLF1 2 | 2", "Set_BLF_Key BLF1 2 204|Kitchen 1", "Refresh_BLF_Tasten"}));
}
