// The phone book on the console as the program composes it: the search menu
// command fills the main window's result list from the own phone book, and
// the entry item opens the row's entry and lists the book again afterwards.
#include "PhoneBookFixture.h"
#include "console/app/ConsoleWindowHost.h"
#include "console/app/PhoneBookScreens.h"
#include "tests/support/CoreRig.h"
#include "console/phonebook/CsvImport.h"
#include "console/phonebook/OwnPhoneBook.h"
#include "console/phonebook/PhoneBookDatabase.h"
#include "console/phonebook/PhoneBookTable.h"
#include "console/bookeditor/frm_book.h"
#include "console/window/ComControls.h"
#include "console/app/ConsoleContext.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

class ConsolePhoneBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString bin = qEnvironmentVariable("PULTORA_BIN_DIR");
        app = rig.appDir() + "/";
        for (const char* f : {"Language/Language.cfg", "Language/English.dll", "kuvcrypt.ini", "libkuvsoft.so"})
            ASSERT_TRUE(QFile::copy(bin + "/" + f, app + f)) << f;
        ASSERT_TRUE(fixture::MakePhoneBook(app + "vf.adb", 30));
        controls = std::make_unique<ComControls>(bin);
        core = rig.make();
        // No telephone system here: the softphone link, which only reports that it cannot start.
        core->SaveSetting("Setup", "UsedPort", "7");
        core->Start_Core();
        ConsoleOptions options;
        options.controls = controls->factory();
        options.workArea = [] { return QRect(0, 0, 1280, 1024); };
        host = std::make_unique<ConsoleWindowHost>(*core, options);
        host->Show_Main();
        prompter->prompts.clear();
    }

    void command(const QByteArray& key)
    {
        ui::MenuItem* item = host->window()->MenuBar1().find(key);
        ASSERT_NE(item, nullptr) << key.constData();
        host->console()->commands().MenuBar1_ItemClick(*item);
    }
    ui::ListControl& results() { return host->window()->roListBox1(); }

    pultora::testing::CoreRig rig{pultora::testing::CoreRig::NoCoreYet{}};
    QString app;
    std::shared_ptr<ScriptedPrompter>& prompter = rig.prompter;
    std::unique_ptr<ComControls> controls;
    std::unique_ptr<ConsoleCore>& core = rig.core;
    std::unique_ptr<ConsoleWindowHost> host;
};

TEST_F(ConsolePhoneBook, SearchByNameListsTheOwnBookWithItsHiddenColumns)
{
    // The start lists every named entry.
    EXPECT_EQ(results().rowCount(), 30);
    host->context()->intake.ports.show_tln_Status(1, "none");
    prompter->answerInput("Claus");
    command("SearchName");
    EXPECT_TRUE(results().isVisibleTo(host->window()));
    EXPECT_FALSE(host->window()->roListBox2().isVisibleTo(host->window()));
    ASSERT_EQ(results().rowCount(), 2);
    EXPECT_EQ(results().rowText(1),
              "Claus 2\tCompany 2\t0890000002\t01710000002\t0300000002\tp2@example.com\t3\tI\t");
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(results().isColumnShown(c), c <= 6) << c;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(host->window()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ConsolePhoneBook, EntryItemOpensTheSelectedEntryAndListsTheSearchAgain)
{
    prompter->answerInput("Company 1");
    command("SearchCompany");
    ASSERT_EQ(results().rowCount(), 11);   // Company 1, 10 to 19
    results().setSelectedIndex(1);
    QByteArray shown;
    host->phoneBook()->editor().showModal = [&](frm_book& e) {
        shown = e.Txt_Book(0)->text().toLatin1();
        e.Txt_Book(1)->setText("Elsewhere");
        e.Txt_Book(0)->setFocus();
        e.KuvButtonBook_Click(1);   // nothing typed: nothing stored
        e.Txt_Book(0)->setText("Berger renamed");
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(e.Txt_Book(0), &typed);
        e.KuvButtonBook_Click(1);
        e.close();
    };
    command("popB_Entry");
    EXPECT_EQ(shown, "Berger 1");
    ASSERT_EQ(results().rowCount(), 10);
    EXPECT_EQ(results().selectedIndex(), 0);
}

// An entry whose texts Windows-1252 cannot write: listed, opened from its row
// and saved, it reaches the book again exactly as it was.
TEST_F(ConsolePhoneBook, EntryOutsideWindows1252RoundTripsThroughRowEditorAndSave)
{
    const EntryTexts entry{"Łukasz Żółw", "Gdańsk Śródmieście", "ulica Świętego Ducha 3", "80-834", "Gdańsk",
                           "€ Ωmega – ✓", "0581", "", "", "łukasz@example.pl"};
    {
        PhoneBookDatabase db(app + "vf.adb");
        EntryInserter(db, true).insert(entry, 0);
    }
    prompter->answerInput("Gda");
    command("SearchCompany");
    ASSERT_EQ(results().rowCount(), 1);
    EXPECT_EQ(results().rowString(1), "Łukasz Żółw\tGdańsk Śródmieście\t0581\t\t\tłukasz@example.pl\t31\tI\t");
    EXPECT_EQ(results().model().index(0, 0).data().toString(), "Łukasz Żółw");
    results().setSelectedIndex(1);
    QStringList shown;
    host->phoneBook()->editor().showModal = [&](frm_book& e) {
        for (int i = 0; i < 10; ++i)
            shown << e.Txt_Book(i)->text();
        // A change the operator types in another field; the names go back as they came.
        e.Txt_Book(6)->setFocus();
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
        QCoreApplication::sendEvent(e.Txt_Book(6), &typed);
        e.KuvButtonBook_Click(1);
        e.close();
    };
    command("popB_Entry");
    EXPECT_EQ(shown, QStringList(entry.begin(), entry.end()));
    EntryTexts expected = entry;
    expected[6] = "05812";
    PhoneBookDatabase db(app + "vf.adb");
    DbStatement st(db, "SELECT Feld0, Feld1, feld2, feld3, feld4, feld10, Feld5, Feld8, Feld7, feld12"
                       " FROM Firma WHERE Feld11 = 31");
    ASSERT_TRUE(st.step());
    QStringList stored;
    for (int i = 0; i < 10; ++i)
        stored << st.string(i);
    EXPECT_EQ(stored, QStringList(expected.begin(), expected.end()));
    ASSERT_EQ(results().rowCount(), 1);
    EXPECT_TRUE(results().rowString(1).startsWith("Łukasz Żółw\tGdańsk Śródmieście\t05812\t"));
}

// A text that holds a tab moves no column of its row: the number stays where
// the double click dials it, and the entry opens from the row.
TEST_F(ConsolePhoneBook, TabInsideAnEntrysTextMovesNoColumn)
{
    const EntryTexts entry{"Tab\tName", "Tab\tCompany", "", "", "", "", "0581", "0172", "", "tab@example.com"};
    {
        PhoneBookDatabase db(app + "vf.adb");
        EntryInserter(db, true).insert(entry, 0);
    }
    prompter->answerInput("Tab");
    command("SearchName");
    ASSERT_EQ(results().rowCount(), 1);
    EXPECT_EQ(results().rowText(1), "Tab Name\tTab Company\t0581\t0172\t\ttab@example.com\t31\tI\t");
    results().setSelectedIndex(1);
    QString opened;
    host->phoneBook()->editor().showModal = [&](frm_book& e) {
        opened = e.Txt_Book(10)->text();
        e.close();
    };
    command("popB_Entry");
    EXPECT_EQ(opened, "31");
}

// The import shows the hourglass over the settings dialog that asked for the
// file, and the dialog's normal pointer again before its closing message.
TEST_F(ConsolePhoneBook, CsvImportShowsTheHourglassOverTheModalSettingsDialog)
{
    QDialog settings(host->window());
    settings.setWindowModality(Qt::ApplicationModal);
    settings.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &settings);
    CsvImport& import = host->phoneBook()->own().csvImport();
    ASSERT_TRUE(import.SetBusyPointer);
    QList<bool> pointer;   // the dialog's pointer is the hourglass, at each change
    const auto real = import.SetBusyPointer;
    import.SetBusyPointer = [&](bool busy) {
        real(busy);
        pointer << (settings.testAttribute(Qt::WA_SetCursor) && settings.cursor().shape() == Qt::WaitCursor);
    };
    const QString file = rig.tmp.path() + "/import.csv";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Abel;;;;;;;;;\r\n");
    f.close();
    import.Import_CsvToBook(file);
    EXPECT_EQ(pointer, (QList<bool>{true, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
