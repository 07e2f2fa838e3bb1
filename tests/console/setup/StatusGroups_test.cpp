// The status-group page and the store it writes at once.
#include "SetupRig.h"
#include "console/core/StatusGroupSection.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

// The rig for every test of this page: the constructor starts the core and opens the dialog, so a
// test begins with no groups and makes its own through create(). The groups go in by the dialog's
// own buttons, and member() then reads them back from the store, past the controls. The dialog is
// a member of this derived struct and is therefore destroyed before the core it was opened on.
struct GroupRig : SetupRig {
    std::unique_ptr<frm_setup> d;
    GroupRig()
    {
        start();
        d = open();
    }
    QComboBox* list() const { return child<QComboBox>(d.get(), "comboGrp"); }
    QPlainTextEdit* members() const { return child<QPlainTextEdit>(d.get(), "txtTln"); }
    // Keeps the order of the list, so a comparison with the result also checks the sorting.
    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->itemText(i);
        return out;
    }
    // A new group through the input dialog, with these member lines, saved.
    void create(const QByteArray& name, const QString& lines)
    {
        // The answer has to be queued before the click, because the name is asked for while
        // bt_neu_Click runs.
        prompter->answerInput(name);
        d->bt_neu_Click();
        members()->setPlainText(lines);
        d->bt_ubernehmen_Click();
    }
    QByteArray member(const QByteArray& name, int key) const
    {
        // The fallback tells a missing key from one stored with an empty value, which the tests
        // treat as different results.
        return core->settings().get(StatusGroupSection(name), QByteArray::number(key), "<absent>");
    }
    void show(const QString& name)
    {
        // findText matches the exact spelling, case included. A name not in the list gives -1 and
        // leaves the box without a selection.
        list()->setCurrentIndex(list()->findText(name));
        d->comboGrp_Click();
    }
};

} // namespace

TEST(StatusGroups, NoGroupsGiveAnEmptyPageAndTheButtonsOnlyBeep)
{
    GroupRig rig;
    EXPECT_EQ(rig.list()->count(), 0);
    EXPECT_EQ(child<QLabel>(rig.d.get(), "lblGruppeWarnung")->text(), "up to 25 numbers");
    // The whole file is compared byte for byte, so even an empty section left behind by either
    // button would fail.
    const QByteArray before = rig.read(rig.settingsFile());
    rig.d->bt_del_Click();
    rig.d->bt_ubernehmen_Click();
    EXPECT_EQ(rig.prompter->beeps(), 1);
    EXPECT_EQ(rig.read(rig.settingsFile()), before);
}

TEST(StatusGroups, ThirtyMemberLinesKeepTheFirstTwentyFive)
{
    GroupRig rig;
    QStringList lines;
    // Line n holds 100 + n, so a wrong cut shows at once: key 25 must hold 125, and 126 must have
    // no key.
    for (int i = 1; i <= 30; ++i)
        lines << QString::number(100 + i);
    rig.create("Sales", lines.join('\n'));
    EXPECT_EQ(rig.names(), QStringList{"Sales"});
    EXPECT_EQ(rig.core->settings().get("Group", "Sales"), "Sales");
    EXPECT_EQ(rig.member("Sales", 25), "125");
    EXPECT_EQ(rig.member("Sales", 26), "<absent>");
    // The field is filled again after the save, with a line break behind each number, the last one
    // included.
    EXPECT_EQ(rig.members()->toPlainText(), lines.mid(0, 25).join('\n') + '\n');
}

TEST(StatusGroups, GapsAndATrailingLineBreakAreStoredAsEmptyKeys)
{
    GroupRig rig;
    // The empty second line keeps its place as an empty key 2, and the unused keys up to 25 are
    // written empty too. Reading back skips the empty ones, so the field shows 21 and 23 without
    // the gap.
    rig.create("Desk", "21\n\n23\n");
    EXPECT_EQ(rig.member("Desk", 1), "21");
    EXPECT_EQ(rig.member("Desk", 2), "");
    EXPECT_EQ(rig.member("Desk", 3), "23");
    EXPECT_EQ(rig.member("Desk", 4), "");
    EXPECT_EQ(rig.member("Desk", 25), "");
    EXPECT_EQ(rig.members()->toPlainText(), "21\n23\n");
}

TEST(StatusGroups, ChangedRenamedInCaseOnlyAndDeleted)
{
    GroupRig rig;
    rig.create("sales", "21\n22");
    rig.create("Admin", "30");
    // The first group in sorted order is shown after a save.
    EXPECT_EQ(rig.names(), (QStringList{"Admin", "sales"}));
    EXPECT_EQ(rig.list()->currentText(), "Admin");

    // Group names are one and the same whatever their case: this save replaces "sales" instead of
    // adding a third group, and the list takes the new spelling. The old second member, 22, must
    // be overwritten with an empty key.
    rig.create("SALES", "23");
    EXPECT_EQ(rig.names(), (QStringList{"Admin", "SALES"}));
    EXPECT_EQ(rig.member("sales", 1), "23");
    EXPECT_EQ(rig.member("sales", 2), "");

    rig.show("SALES");
    rig.members()->setPlainText("24\n25");
    rig.d->bt_ubernehmen_Click();
    EXPECT_EQ(rig.member("SALES", 2), "25");

    // Each save moves the selection to the first group, here Admin. Without choosing SALES again
    // the delete would hit the wrong group.
    rig.show("SALES");
    rig.d->bt_del_Click();
    EXPECT_EQ(rig.names(), QStringList{"Admin"});
    EXPECT_EQ(rig.member("SALES", 1), "<absent>");
    EXPECT_EQ(rig.member("Admin", 1), "30");
}

TEST(StatusGroups, NamesWithSlashesRoundTripAndDeleteOnlyThemselves)
{
    GroupRig rig;
    rig.create("a", "1");
    // The backslash also separates the parts of a group's section name, as in [Group\Sales\], so
    // this group must not be taken for something beneath "a".
    rig.create("a\\b", "2");
    rig.create("x/y", "3");
    rig.create("50%", "4");
    EXPECT_EQ(rig.names(), (QStringList{"50%", "a", "a\\b", "x/y"}));
    rig.show("a\\b");
    EXPECT_EQ(rig.members()->toPlainText(), "2\n");
    rig.show("x/y");
    EXPECT_EQ(rig.members()->toPlainText(), "3\n");
    rig.show("50%");
    EXPECT_EQ(rig.members()->toPlainText(), "4\n");

    rig.show("a");
    rig.d->bt_del_Click();
    EXPECT_EQ(rig.names(), (QStringList{"50%", "a\\b", "x/y"}));
    // Deleting "a" must leave the members of "a\b" in place, not just its name in the list.
    rig.show("a\\b");
    EXPECT_EQ(rig.members()->toPlainText(), "2\n");
}

TEST(StatusGroups, AnEmptyNameNeitherSavesNorDeletesOtherSections)
{
    GroupRig rig;
    rig.create("Sales", "21");
    // The new button, cancelled, keeps the group shown.
    rig.prompter->answerInput("");
    rig.d->bt_neu_Click();
    EXPECT_EQ(rig.members()->toPlainText(), "21\n");

    // A name of blanks counts as no name. The 22 typed after it must not reach Sales either, which
    // still holds 21 below.
    rig.create("   ", "22");
    EXPECT_EQ(rig.names(), QStringList{"Sales"});
    // An emptied list leaves no group name for the delete to work with.
    rig.list()->clear();
    rig.d->bt_del_Click();
    EXPECT_EQ(rig.core->settings().get("Group", "Sales"), "Sales");
    EXPECT_EQ(rig.member("Sales", 1), "21");
    EXPECT_TRUE(StatusGroupSection("").isEmpty());
    EXPECT_TRUE(StatusGroupSection("  ").isEmpty());
}

// The status menu and commands take a group by its Windows-1252 name: a name
// with a letter 1252 has not is refused with a word, and no group is started.
TEST(StatusGroups, ANameWindows1252CannotHoldIsRefusedAtOk)
{
    // Ł, ź and ř have no place in Windows-1252, while the ó of Recepción has one.
    const struct {
        const char* typed;   // UTF-8 here
        bool refused;
    } cases[] = {{"Łódź", true}, {"Recepción", false}, {"Dvořák", true}};
    for (const auto& c : cases) {
        GroupRig rig;
        rig.prompter->answerInputText(QString::fromUtf8(c.typed));
        rig.d->bt_neu_Click();
        rig.members()->setPlainText("201\n");
        // The name is typed at the new button, but the refusal is expected only by the end of this
        // save.
        rig.d->bt_ubernehmen_Click();
        int told = 0;
        for (const auto& p : rig.prompter->prompts)
            if (p.kind == ScriptedPrompter::Prompt::Message && p.text.contains("Name:"))
                ++told;
        EXPECT_EQ(told, c.refused ? 1 : 0) << c.typed;
        EXPECT_EQ(rig.names(), c.refused ? QStringList() : QStringList{QString::fromUtf8(c.typed)}) << c.typed;
        // A lossy conversion would typically put a question mark where a letter did not fit.
        EXPECT_FALSE(rig.read(rig.settingsFile()).contains('?')) << c.typed;
    }
}

TEST(StatusGroups, TheMemberFieldTakesDigitsBackspaceAndEnterOnly)
{
    GroupRig rig;
    rig.members()->setFocus();
    // Real key events are sent because setPlainText would go past the key filter. Of "2a1-" only
    // 21 arrives, Return breaks the line, and Backspace takes the 9 off 39.
    QTest::keyClicks(rig.members(), "2a1-");
    QTest::keyClick(rig.members(), Qt::Key_Return);
    QTest::keyClicks(rig.members(), "39");
    QTest::keyClick(rig.members(), Qt::Key_Backspace);
    EXPECT_EQ(rig.members()->toPlainText(), "21\n3");
}
