// The phone book on the console as the program composes it: the search menu
// command fills the main window's result list from the own phone book, and
// the entry item opens the row's entry and lists the book again afterwards.
#include "PhoneBookFixture.h"
#include "console/app/ConsoleWindowHost.h"
#include "console/app/PhoneBookScreens.h"
#include "console/core/ConsoleCore.h"
#include "console/core/ManualClock.h"
#include "console/core/ScriptedPrompter.h"
#include "console/directory/frm_book.h"
#include "console/window/ComControls.h"
#include "console/app/ConsoleContext.h"
#include "platform/settings/MemoryCredentialStore.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

class ConsolePhoneBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString bin = qEnvironmentVariable("PULTORA_BIN_DIR");
        app = dir.path() + "/app/";
        ASSERT_TRUE(QDir().mkpath(app + "Language"));
        for (const char* f : {"Language/Language.cfg", "Language/English.dll", "kuvcrypt.ini", "libkuvsoft.so"})
            ASSERT_TRUE(QFile::copy(bin + "/" + f, app + f)) << f;
        ASSERT_TRUE(fixture::MakePhoneBook(app + "vf.adb", 30));
        controls = std::make_unique<ComControls>(bin);
        CoreOptions o;
        o.appPath = app;
        o.settingsDir = dir.path() + "/settings";
        o.prompter = prompter;
        o.clock = std::make_shared<ManualClock>();
        o.credentials = std::make_shared<MemoryCredentialStore>();
        core = std::make_unique<ConsoleCore>(o);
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

    QTemporaryDir dir;
    QString app;
    std::shared_ptr<ScriptedPrompter> prompter = std::make_shared<ScriptedPrompter>();
    std::unique_ptr<ComControls> controls;
    std::unique_ptr<ConsoleCore> core;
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
    host->phoneBook()->search().showModal = [&](frm_book& e) {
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

} // namespace
