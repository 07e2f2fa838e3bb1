/*
 * Drives the settings form over a store in a temporary folder and checks both directions: what
 * stored values look like in the widgets, and what the buttons write back. A test prepares the
 * store, calls open() to build a form on it, works the widgets by their object names and then
 * reads the store again. The file dialog is replaced by a scripted backend, so no test waits for a
 * person.
 */
#include "tools/justor/Form1.h"
#include "tools/justor/KeyCodeField.h"

#include "platform/filedialog/FileDialogBackend.h"
#include "platform/settings/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace pultora;
using namespace pultora::justor;

namespace {

// Keeps each request for inspection and gives the same answer until the test changes it.
class ScriptedBackend : public filedialog::FileDialogBackend {
public:
    filedialog::FileDialogOutcome answer;
    QList<filedialog::FileDialogRequest> requests;
    filedialog::FileDialogOutcome run(const filedialog::FileDialogRequest& request) override
    {
        requests.append(request);
        return answer;
    }
};

// GoogleTest builds a new fixture for each test, so each starts with an empty folder. The form is
// declared last and so destroyed first, before the backend, store and folder it works on.
struct Justor : ::testing::Test {
    QTemporaryDir dir;
    SettingsStore store{"Pultora 2.0", dir.path()};
    std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
    std::unique_ptr<Form1> form;

    // May be called repeatedly to show what the store holds by then. The previous form is
    // destroyed, so widget pointers fetched earlier must not be used afterwards.
    Form1& open()
    {
        form = std::make_unique<Form1>(store, QStringLiteral("/opt/pultora/"), backend);
        return *form;
    }
    // Needs open() first. Gives null when no child has both this name and this type.
    template <typename T> T* child(const char* name) { return form->findChild<T*>(QString::fromLatin1(name)); }
    QCheckBox* check() { return child<QCheckBox>("Check_MinimizeBLf"); }
    QComboBox* combo() { return child<QComboBox>("Combo1"); }
    QLineEdit* text1() { return child<QLineEdit>("Text1"); }
    // The temporary byte array lives until the whole expression ends, so the pointer stays valid
    // during the lookup.
    QLineEdit* key(int i) { return child<QLineEdit>(QByteArray("TextKey_" + QByteArray::number(i)).constData()); }
};

} // namespace

TEST_F(Justor, AnEmptyStoreShowsTheDefaults)
{
    open();
    EXPECT_EQ(form->windowTitle(), "Justor: Pultora 2.0");
    EXPECT_EQ(check()->checkState(), Qt::Checked);
    EXPECT_EQ(combo()->currentText(), "Office 2003 - default");
    ASSERT_EQ(combo()->count(), 4);
    EXPECT_EQ(combo()->itemText(0), "Office 2000");
    EXPECT_EQ(combo()->itemText(3), "Windows 2000");
    EXPECT_EQ(text1()->text(), "");
    const char* codes[5] = {"18", "19", "15", "17", "16"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(key(i)->text(), codes[i]) << i;
    EXPECT_EQ(child<QLabel>("Label3_4")->text(), "Key code -> Right");
    EXPECT_EQ(child<QPushButton>("Command3")->text(), "Close");
    // Laid out in twips at 15 per pixel.
    EXPECT_EQ(text1()->geometry(), QRect(14, 128, 289, 21));
    EXPECT_EQ(form->size(), QSize(357, 373));
}

TEST_F(Justor, TheMenuStyleLabelAndEveryStyleShowWhole)
{
    open();
    const QLabel* label = child<QLabel>("Label1");
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_FALSE(label->geometry().intersects(combo()->geometry()));
    // Each style must leave more than 20 pixels of the box free: in a box 150 wide, a text may
    // take 129 at most.
    for (int i = 0; i < combo()->count(); ++i)
        EXPECT_GT(combo()->width() - 20, combo()->fontMetrics().horizontalAdvance(combo()->itemText(i)))
            << combo()->itemText(i).toStdString();
    EXPECT_LE(combo()->geometry().right(), form->width());
}

TEST_F(Justor, StoredValuesAreShown)
{
    // Fractions go to the nearest whole number: "2.4" selects index 2 and "0.6" counts as 1,
    // checked. A style of "-1" selects nothing, while "9", beyond the four entries, falls back to
    // the default. "7" is none of the three check states and shows as checked.
    const struct { const char* hide; Qt::CheckState state; const char* style; const char* shown; } cases[] = {
        {"0", Qt::Unchecked, "0", "Office 2000"},
        {"1", Qt::Checked, "3", "Windows 2000"},
        {"2", Qt::PartiallyChecked, "2.4", "Windows XP"},
        {"0.6", Qt::Checked, "-1", ""},
        {"7", Qt::Checked, "9", "Office 2003 - default"},
    };
    for (const auto& c : cases) {
        store.save("Setup", "HideBlf", c.hide);
        store.save("Setup", "MenuStyle", c.style);
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // the c of "cher" would become part of it. The store holds the single byte FC, which the
        // field must show as the letter written in UTF-8 below.
        store.save("Setup", "Database", "/srv/b\xfc" "cher.adb");
        store.save("Setup", "KeyOK", "42");
        open();
        EXPECT_EQ(check()->checkState(), c.state) << c.hide;
        EXPECT_EQ(combo()->currentText(), c.shown) << c.style;
        EXPECT_EQ(text1()->text(), QString::fromUtf8("/srv/b\xc3\xbc" "cher.adb"));
        EXPECT_EQ(key(3)->text(), "42");
    }
}

TEST_F(Justor, SaveWritesTheThreeSettingsAndNotTheKeyCodes)
{
    // The passes share one store, so each must overwrite the values of the one before. Style 2,
    // for example, is saved unchecked and has to turn HideBlf from "1" back to "0".
    for (int style = 0; style < 4; ++style) {
        open();
        check()->setCheckState(style % 2 ? Qt::Checked : Qt::Unchecked);
        combo()->setCurrentIndex(style);
        text1()->setText(QString::fromUtf8("/nowhere/typed by hand \xc3\xa4.adb"));
        // Changed only to show that the edit goes nowhere: value() tells a missing entry from one
        // that holds a default.
        key(0)->setText("99");
        QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
        EXPECT_EQ(store.get("Setup", "HideBlf"), style % 2 ? "1" : "0");
        EXPECT_EQ(store.get("Setup", "MenuStyle"), QByteArray::number(style));
        EXPECT_EQ(store.get("Setup", "Database"), "/nowhere/typed by hand \xe4.adb");
        EXPECT_FALSE(store.value("Setup", "KeyService").has_value());
    }
    // A style typed into the edit field that is no list item is written as no list index.
    combo()->setEditText("Motif");
    form->Command2_Click();
    // The last pass had selected index 3, which must not be saved for a text that is not in the
    // list.
    EXPECT_EQ(store.get("Setup", "MenuStyle"), "-1");
}

TEST_F(Justor, ASaveThatCannotBeFinishedLeavesAllThreeAsTheyWere)
{
    store.save("Setup", "Database", "a.adb");
    // The other settings of the store: bigger than the lock file that guards it.
    store.save("Sonstiges", "PultoraServer", QByteArray(200, 'x'));
    store.save("Setup", "HideBlf", "1");
    store.save("Setup", "MenuStyle", "1");
    open();
    check()->setCheckState(Qt::Unchecked);
    combo()->setCurrentIndex(3);
    text1()->setText("/srv/a much longer path than the one stored/b.adb");

    // The disk takes the file as it is but not the longer path: no file may
    // grow past its present size for the length of the save.
    const qint64 size = QFileInfo(store.filePath()).size();
    // Only the soft limit is lowered, which lets the process raise it again without privileges.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    // The new path has 49 characters against 5 for "a.adb", so the file would grow by far more
    // than the 4 bytes allowed.
    tight.rlim_cur = rlim_t(size + 4);
    // By default this signal ends the process. Ignored, it leaves the write to fail with an error
    // that the save has to handle.
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);

    // The limit is lifted by now. The one-character settings would have fitted, so their old
    // values show that the three are saved together or not at all.
    EXPECT_EQ(store.get("Setup", "Database"), "a.adb");
    EXPECT_EQ(store.get("Setup", "HideBlf"), "1");
    EXPECT_EQ(store.get("Setup", "MenuStyle"), "1");
    // With room on the disk the same save writes all three.
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_EQ(store.get("Setup", "Database"), "/srv/a much longer path than the one stored/b.adb");
    EXPECT_EQ(store.get("Setup", "HideBlf"), "0");
    EXPECT_EQ(store.get("Setup", "MenuStyle"), "3");
}

TEST_F(Justor, KeyCodeFieldsTakeOnlyDigitsAndBackspace)
{
    // The function returns the character to let through, or 0 to swallow it. Backspace (8) passes;
    // Enter (13) and Ctrl+V (22) do not.
    const struct { int ascii; int passed; } cases[] = {{'0', '0'}, {'9', '9'}, {8, 8}, {'a', 0}, {'-', 0}, {' ', 0}, {13, 0}, {22, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TextKey_KeyPress(c.ascii), c.passed) << c.ascii;

    open();
    form->show();
    QLineEdit* field = key(1);
    field->setFocus();
    // Puts the cursor behind the default "19" with nothing selected, so that typing appends and
    // does not replace.
    field->end(false);
    QTest::keyClicks(field, "x7-");
    EXPECT_EQ(field->text(), "197");
    // Backspace turns "197" into "19", Left moves between the digits and Delete removes the 9. The
    // last two keys carry no character for the filter to refuse.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), "1");
    // The edited code is not stored.
    form->Command2_Click();
    EXPECT_FALSE(store.value("Setup", "KeyWW").has_value());
}

TEST_F(Justor, TheFileDialogOffersAdbFilesFromTheProgramFolder)
{
    open();
    // A path in another folder, to show that the dialog starts in the program folder and not where
    // the current file lies.
    text1()->setText("/old/vf.adb");
    backend->answer.chosen = true;
    backend->answer.paths = {"/home/op/PHONE.ADB"};
    backend->answer.filterIndex = 1;
    form->Command1_Click();
    ASSERT_EQ(backend->requests.size(), 1);
    const auto& r = backend->requests[0];
    ASSERT_EQ(r.filters.size(), 1);
    EXPECT_EQ(r.filters[0].first, "Attendant internal (*.adb)");
    EXPECT_EQ(r.filters[0].second, "*.adb");
    EXPECT_EQ(r.title, "Change used database file");
    EXPECT_EQ(r.initDir, "/opt/pultora/");
    EXPECT_EQ(r.owner, qint32(form->winId()));
    EXPECT_FALSE(r.rules.save);
    EXPECT_EQ(text1()->text(), "/home/op/PHONE.ADB");

    // Cancelled, or a path too long for the dialog's buffer: the field keeps its text, nothing is shown.
    backend->answer.chosen = false;
    form->Command1_Click();
    EXPECT_EQ(text1()->text(), "/home/op/PHONE.ADB");
    backend->answer.chosen = true;
    // This path has 208 characters. It counts as chosen, yet must leave the field as a cancelled
    // dialog does.
    backend->answer.paths = {"/" + QString(200, QLatin1Char('d')) + "/vf.adb"};
    form->Command1_Click();
    EXPECT_EQ(text1()->text(), "/home/op/PHONE.ADB");
}

TEST_F(Justor, CloseAndEscapeEndWithoutSaving)
{
    for (bool escape : {false, true}) {
        open();
        form->show();
        // The window has to be really shown first, or the check that it is no longer visible would
        // prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        text1()->setText("/unsaved.adb");
        if (escape) {
            form->activateWindow();
            QTest::keyClick(text1(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
        }
        EXPECT_FALSE(form->isVisible()) << escape;
        // Both rounds use the same store, so neither way of closing may have written the path.
        EXPECT_FALSE(store.value("Setup", "Database").has_value());
    }
}
