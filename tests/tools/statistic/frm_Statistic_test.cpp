/*
 * Works the viewer's window inside the test process, over real files in a temporary program
 * folder. Tests prepare Statistic.txt, build the window with load(), act through the menu, the
 * headings or close(), and read the outcome from the list, the disk and the recorded prompts. A
 * scripted prompter takes the place of message boxes, so an answer has to be queued before the
 * action that asks for it. A second load() in a test replaces the window and shows what the first
 * one left on disk.
 */
#include "platform/ui/ListControl.h"
#include "tools/statistic/frm_Statistic.h"

#include "ViewerFixture.h"
#include "tests/support/WaitFor.h"

#include "tests/support/ScriptedPrompter.h"
#include "platform/ini/Profile.h"
#include "platform/shell/WindowRaise.h"

#include <QAction>
#include <QDate>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QHeaderView>
#include <QTreeView>
#include <future>

using namespace pultora;
using namespace pultora::statistic;

namespace {

class Viewer : public pultora::testing::ViewerFolder {
protected:
    std::shared_ptr<ScriptedPrompter> prompter = std::make_shared<ScriptedPrompter>();
    std::unique_ptr<frm_Statistic> window;

    // A null command line means the fixture's language file, while an empty one that is not null
    // is passed on as it is. The check must stay isNull(), or no test could start the viewer
    // without a command line. The result of Form_Load() is kept in loaded.
    frm_Statistic& load(const QString& commandLine = QString())
    {
        window = std::make_unique<frm_Statistic>(programDir.path(), commandLine.isNull() ? languageFile() : commandLine,
                                                 prompter);
        loaded = window->Form_Load();
        return *window;
    }
    bool loaded = false;
    ui::ListControl& list() { return window->ListBox1(); }
    QList<QByteArray> rows()
    {
        QList<QByteArray> r;
        // rowText() counts rows from 1, whereas field() of the model counts rows and columns from
        // 0.
        for (int i = 1; i <= list().rowCount(); ++i)
            r << list().rowText(i);
        return r;
    }
    static QByteArray date(int y, int m, int d)
    {
        // As the console writes it: the desktop's short date.
        return QLocale::system().toString(QDate(y, m, d), QLocale::ShortFormat).toLatin1();
    }
};

} // namespace

TEST_F(Viewer, ShowsTheFileWithTheLanguageTexts)
{
    write(statisticFile(), "1,0301234567,Miller  Ltd,21," + date(2024, 5, 24) + ",09:15:02\r\n"
                           "   \r\n"
                           "19,21,----->,35," + date(2024, 5, 24) + ",09:16:40\r\n"
                           "3,0309\r\n");
    load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(window->windowTitle(), "Call statistics");
    EXPECT_EQ(window->findChild<QMenu*>("M1")->title(), "Statistics");
    EXPECT_EQ(window->menuItem(0)->text(), "Reload");
    EXPECT_EQ(window->menuItem(1)->text(), "Delete the statistics");
    // The separator takes an index of its own, which is why Exit is number 3 in menuItem() and
    // sM1_Click().
    EXPECT_TRUE(window->menuItem(2)->isSeparator());
    EXPECT_EQ(window->menuItem(3)->text(), "Exit");
    ASSERT_EQ(list().columnCount(), 6);
    const QStringList headings = {"Type", "Number", "Text", "Destination", "Date", "Time"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(list().model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headings[c]);
    EXPECT_EQ(list().columnWidth(1), 600);
    EXPECT_EQ(list().columnWidth(5), 2000);
    // The undated line sorts before the dated ones; lines of one day stay in their order.
    EXPECT_EQ(rows(), QList<QByteArray>({"3\t0309\t\t\t\t",
                                         "1\t0301234567\tMiller  Ltd\t21\t" + date(2024, 5, 24) + "\t09:15:02",
                                         "19\t21\t----->\t35\t" + date(2024, 5, 24) + "\t09:16:40"}));
    EXPECT_EQ(list().selectedIndex(), 1);
    EXPECT_TRUE(prompter->prompts.isEmpty());
    EXPECT_TRUE(window->resizerAttached());
}

TEST_F(Viewer, RowsAreInDateOrderNotTextOrder)
{
    // The letters name the lines. 5 January comes twice, and a stays ahead of d although its time
    // is later, because only the date is compared and equal dates keep the order of the file.
    // March and December follow, which gives a, d, c, b.
    write(statisticFile(), "1,a,,1," + date(2024, 1, 5) + ",10:00:00\r\n"
                           "1,b,,1," + date(2024, 12, 1) + ",10:00:00\r\n"
                           "1,c,,1," + date(2024, 3, 20) + ",10:00:00\r\n"
                           "1,d,,1," + date(2024, 1, 5) + ",09:00:00\r\n");
    load();
    QByteArray order;
    for (int i = 0; i < list().rowCount(); ++i)
        order += list().model().field(i, 1);
    EXPECT_EQ(order, "adcb");
    // A click on a heading sorts by that column, a second click the other way round.
    list().view()->header()->sectionClicked(1);
    order.clear();
    for (int i = 0; i < list().rowCount(); ++i)
        order += list().model().field(i, 1);
    EXPECT_EQ(order, "abcd");
    list().view()->header()->sectionClicked(1);
    order.clear();
    for (int i = 0; i < list().rowCount(); ++i)
        order += list().model().field(i, 1);
    EXPECT_EQ(order, "dcba");
}

// A heading click after a reload sorts the lines the file holds now, by a
// column the list was sorted by before as well.
TEST_F(Viewer, AHeadingClickAfterAReloadSortsTheLinesOfNow)
{
    auto texts = [&] {
        QByteArray t;
        for (int i = 1; i <= list().rowCount(); ++i)
            t += list().model().field(i - 1, 2) + ' ';
        return t.toStdString();
    };
    write(statisticFile(), "1,1,Zeta,1,x,y\r\n1,2,Adams,1,x,y\r\n1,3,Miller,1,x,y\r\n");
    load();
    // Emitting the header's own signal stands in for a mouse click. Section 2 is the Text column,
    // counted from zero.
    list().view()->header()->sectionClicked(2);
    EXPECT_EQ(texts(), "Adams Miller Zeta ");
    // The same names in other places: the row order 2, 3, 1 left from the first sort would now
    // give Zeta, Adams, Miller. The click after the reload also has to sort upwards again, not the
    // other way round as a second click otherwise does.
    write(statisticFile(), "1,1,Miller,1,x,y\r\n1,2,Zeta,1,x,y\r\n1,3,Adams,1,x,y\r\n");
    window->sM1_Click(0);
    list().view()->header()->sectionClicked(2);
    EXPECT_EQ(texts(), "Adams Miller Zeta ");
}

TEST_F(Viewer, AMissingFileIsReportedAndReloadTriesAgain)
{
    load();
    ASSERT_EQ(prompter->prompts.size(), 1);
    const auto& p = prompter->prompts[0];
    EXPECT_EQ(p.caption, "Call statistics");
    EXPECT_EQ(p.style & Msg::IconMask, Msg::Critical);
    EXPECT_TRUE(p.text.startsWith("Error Reading: " + QFile::encodeName(statisticFile()) + "\r\n\r\n")) << p.text.constData();
    // Longer than the fixed part alone, so a reason has to follow the file name; its wording is
    // left open.
    EXPECT_GT(p.text.size(), ("Error Reading: " + QFile::encodeName(statisticFile()) + "\r\n\r\n").size());
    EXPECT_EQ(list().rowCount(), 0);

    write(statisticFile(), "1,1,,2,x,y\r\n");
    window->menuItem(0)->trigger();
    EXPECT_EQ(list().rowCount(), 1);
    // The console appends meanwhile: the next reload shows it.
    write(statisticFile(), "1,2,,2,x,y\r\n", true);
    window->sM1_Click(0);
    EXPECT_EQ(list().rowCount(), 2);
    // Still the one prompt from the first load: neither reload had anything to report.
    EXPECT_EQ(prompter->prompts.size(), 1);
}

TEST_F(Viewer, DeleteAsksFirst)
{
    write(statisticFile(), "1,1,,2,x,y\r\n");
    load();
    // The menu action asks before trigger() returns, so the answer has to be waiting by then.
    prompter->answerMsg(Msg::No);
    window->menuItem(1)->trigger();
    ASSERT_EQ(prompter->prompts.size(), 1);
    EXPECT_EQ(prompter->prompts[0].text, "Delete the statistics");
    EXPECT_EQ(prompter->prompts[0].caption, "Call statistics");
    EXPECT_EQ(prompter->prompts[0].style & Msg::ButtonsMask, Msg::YesNo);
    EXPECT_TRUE(QFile::exists(statisticFile()));
    EXPECT_EQ(list().rowCount(), 1);

    prompter->answerMsg(Msg::Yes);
    window->sM1_Click(1);
    EXPECT_FALSE(QFile::exists(statisticFile()));
    EXPECT_EQ(list().rowCount(), 0);
    // Deleting a file that is not there does nothing.
    prompter->answerMsg(Msg::Yes);
    window->sM1_Click(1);
    // Three questions and no error message: the question comes even when there is no file, and the
    // deletion then passes silently.
    EXPECT_EQ(prompter->prompts.size(), 3);
}

TEST_F(Viewer, ClosingSavesTheColumnWidthsAndExitDoesNot)
{
    write(statisticFile(), "1,1,,2,x,y\r\n");
    load();
    // A changed width makes sure there is something that Exit could have saved.
    list().setColumnWidth(2, 2400);
    QSignalSpy ended(window.get(), &frm_Statistic::programEnd);
    window->sM1_Click(3);
    EXPECT_EQ(ended.count(), 1);
    // The close that follows Exit must not write the widths either.
    window->close();
    EXPECT_FALSE(QFile::exists(columnFile()));

    load();
    list().setColumnWidth(2, 2400);
    list().setColumnWidth(6, 0);
    window->show();
    window->close();
    EXPECT_FALSE(window->resizerAttached());
    // Six widths in column order: the second is the 2400 and the last the 0 set above, the others
    // are those the window started with.
    EXPECT_EQ(ini::GetPrivateProfileString("Phonebook", "Width", "", 255, columnFile()), "600,2400,1500,1500,2000,0");

    load();
    EXPECT_EQ(list().columnWidth(2), 2400);
    EXPECT_EQ(list().columnWidth(6), 0);
    // The list counts columns from 1 and the header from 0, so section 5 is column 6. A saved
    // width of zero brings the column back hidden.
    EXPECT_TRUE(list().view()->header()->isSectionHidden(5));
}

TEST_F(Viewer, WithoutACommandLineThereIsNoWindow)
{
    // Empty but not null, since load() would replace a null string with the language file.
    load(QStringLiteral(""));
    EXPECT_FALSE(loaded);
}

TEST_F(Viewer, AMissingLanguageFileGivesEmptyTexts)
{
    write(statisticFile(), "1,1,,2,x,y\r\n");
    // The argument has to be given but need not name an existing file: the window loads, its texts
    // stay empty and the statistics are still read.
    load(programDir.filePath("Language/Nowhere.dll"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_EQ(window->menuItem(0)->text(), "");
    EXPECT_EQ(list().rowCount(), 1);
}

TEST_F(Viewer, TheListFollowsTheWindowWhileTheResizerIsAttached)
{
    write(statisticFile(), "1,1,,2,x,y\r\n");
    load();
    window->show();
    const QSize before = list().size();
    window->resize(window->width() * 2, window->height() * 2);
    // The size may follow only once events are handled, hence the wait. The list has to grow by
    // more than half, not double, as parts like the menu bar keep their height.
    EXPECT_TRUE(waitFor([&] { return list().width() > before.width() * 3 / 2; }));
    EXPECT_GT(list().height(), before.height() * 3 / 2);
}

TEST_F(Viewer, TheConsoleBringsTheRunningViewerToTheFront)
{
    write(statisticFile(), "1,1,,2,x,y\r\n");
    load();
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    // The console asks from another process; here from another thread, so this one can answer.
    auto asked = std::async(std::launch::async, [] { return Activate_Window("Call statistics"); });
    // The window answers from this thread, so it must go on handling events while the other one
    // asks. Calling get() straight away would block the very thread the answer has to come from.
    EXPECT_TRUE(waitFor([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_TRUE(asked.get());
    EXPECT_TRUE(waitFor([&] { return !window->isMinimized() && window->isVisible(); }));
}
