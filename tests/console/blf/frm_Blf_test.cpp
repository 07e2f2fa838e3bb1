/*
 * Takes a BLF page through opening, closing, minimising and reopening, and compares the window
 * with the settings it reads and writes back. Settings go in first, Show_BLF_Forms builds the page
 * or shows it again, and a close stores its place for the next opening. Places and sizes are
 * stored in twips, 15 to the pixel, so expected window values go through px(). The last tests
 * cover the title, bold type, the F1 help and what opening the pages costs at start.
 */
#include "BlfRig.h"

#include "console/window/Geometry.h"

#include <QTest>
#include <optional>
#include <QUrl>
#include <gtest/gtest.h>

using namespace pultora;
using namespace blf_test;

namespace {

class BlfPage : public ::testing::Test {
protected:
    BlfRig rig;

    // Builds the main window and the pages on the first call only, so settings needed at start-up
    // have to be written before it. Later calls reuse them, and a page that is still open is shown
    // again, not rebuilt.
    frm_Blf* open()
    {
        if (!rig.main)
            rig.make();
        rig.pages->Show_BLF_Forms();
        return rig.page(1);
    }
    // Needs an open page. Settling afterwards deletes the closed window, so the next open() builds
    // a new one from the stored settings.
    void close()
    {
        rig.page(1)->close();
        rig.settle();
    }
    QList<QByteArray> place() const
    {
        QList<QByteArray> v;
        for (const char* key : {"Left", "Top", "Width", "Height"})
            v << rig.settingOf("Blf1", key);
        return v;
    }
    int px(double twips) const { return twipsToPixels(twips, 15); }
};

TEST_F(BlfPage, OpensAtItsPlaceWithTheSizeOfItsKeysAndSavesTheSameValuesEveryTime)
{
    rig.setting("Blf1", "BLF_Show", "1");
    rig.setting("Blf1", "Totalcount", "50");
    rig.setting("Blf1", "Left", "1500");
    rig.setting("Blf1", "Top", "1200");
    rig.setting("Blf1", "Caption", "Sales");
    frm_Blf* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(rig.core->flags().Blf1Shown);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), "Sales");
    EXPECT_EQ(p->pos(), QPoint(px(1500), px(1200)));
    // Two columns of 25: 1890 x 9445 twips.
    EXPECT_EQ(p->size(), QSize(px(1890), px(9445)));
    // Key 25 is the first of the second column: 30 twips of margin plus one column step of 860
    // gives 890.
    EXPECT_EQ(p->keyWidget(25)->geometry().topLeft(), QPoint(px(890), px(30)));
    EXPECT_EQ(p->keyWidget(49)->objectName(), "BT_BLF_49");
    close();
    EXPECT_FALSE(rig.core->flags().Blf1Shown);
    // No width or height was set, so the first close adds them. 9445 is not a multiple of 15, so a
    // size converted back from whole pixels could not give it; the rounds below show that the
    // exact value survives.
    const QList<QByteArray> saved{"1500", "1200", "1890", "9445"};
    EXPECT_EQ(place(), saved);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(open(), nullptr);
        close();
    }
    EXPECT_EQ(place(), saved);
}

TEST_F(BlfPage, AStoredSizeScalesTheKeysAndALeftBeyondTheWorkAreaBecomes10)
{
    rig.setting("Blf1", "BLF_Show", "1");
    rig.setting("Blf1", "Totalcount", "25");
    rig.setting("Blf1", "Left", "30000"); // the work area ends at 1280 pixels = 19200 twips
    rig.setting("Blf1", "Top", "1");      // 1 or less: the window's own place
    rig.setting("Blf1", "Width", "3330");
    rig.setting("Blf1", "Height", "9445");
    frm_Blf* p = open();
    ASSERT_NE(p, nullptr);
    // 30000 lies beyond 19200, so the page starts at 10 twips and not at the edge of the work
    // area.
    EXPECT_EQ(p->x(), px(10));
    EXPECT_EQ(p->size(), QSize(px(3330), px(9445)));
    // One column of wide keys, twice as wide as the keys' own window.
    EXPECT_EQ(p->keyWidget(0)->width(), 2 * px(1485));
}

TEST_F(BlfPage, AMissingCountBuilds50KeysAndKeepsThatCountSoTheCloseSavesThePlace)
{
    rig.setting("Blf1", "BLF_Show", "1");
    rig.setting("Blf1", "Totalcount", "10");
    rig.setting("Blf1", "Left", "600");
    rig.setting("Blf1", "Top", "900");
    frm_Blf* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->keyCount(), 50);
    // The corrected count is written back at once. A close compares the stored count with the keys
    // built, and a 10 left there would make it throw the place away.
    EXPECT_EQ(rig.settingOf("Blf1", "Totalcount"), "50");
    // Count gives the highest key index, one less than the number of keys.
    EXPECT_EQ(rig.pages->keys(1).Count(), 49);
    close();
    EXPECT_EQ(place(), (QList<QByteArray>{"600", "900", "1890", "9445"}));
}

TEST_F(BlfPage, ACountChangedWhileOpenThrowsThePlaceAwayAndTheNextOpeningBuildsTheNewCount)
{
    rig.setting("Blf1", "BLF_Show", "1");
    rig.setting("Blf1", "Totalcount", "50");
    rig.setting("Blf1", "Left", "600");
    rig.setting("Blf1", "Top", "900");
    rig.setting("Blf1", "Width", "2500");
    rig.setting("Blf1", "Height", "9000");
    ASSERT_NE(open(), nullptr);
    // The page still has 50 keys when it closes, so its size no longer fits the stored count of
    // 75.
    rig.setting("Blf1", "Totalcount", "75");
    close();
    // The left value is stored with a leading space and still reads as 100 at the next opening.
    EXPECT_EQ(place(), (QList<QByteArray>{" 100", "100", "", ""}));
    frm_Blf* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->keyCount(), 75);
    EXPECT_EQ(p->pos(), QPoint(px(100), px(100)));
    // 75 keys make three columns: 30 + 2 * 860 + 850 + 150 = 2750 twips. The old 2500 by 9000 has
    // no effect.
    EXPECT_EQ(p->size(), QSize(px(30 + 2 * 860 + 850 + 150), px(9445)));
}

TEST_F(BlfPage, APageClosedWhileMinimisedKeepsThePlaceOfItsPreviousClose)
{
    rig.core->flags().BlfShowIcon = true; // the minimised page stays loaded and shown
    rig.setting("Blf1", "BLF_Show", "1");
    rig.setting("Blf1", "Totalcount", "25");
    rig.setting("Blf1", "Left", "600");
    rig.setting("Blf1", "Top", "900");
    frm_Blf* p = open();
    ASSERT_NE(p, nullptr);
    // Moved by 40 pixels, or 600 twips, so that a close which did save would store 1200 and 1500
    // instead of 600 and 900.
    p->move(p->pos() + QPoint(40, 40));
    p->setWindowState(Qt::WindowMinimized);
    close();
    EXPECT_EQ(place(), (QList<QByteArray>{"600", "900", "<none>", "<none>"}));
}

TEST_F(BlfPage, WithoutATaskBarIconAMinimisedPageHidesAndComesBackWithShowBlfForms)
{
    rig.setting("Blf1", "BLF_Show", "1");
    rig.setting("Blf1", "Totalcount", "25");
    frm_Blf* p = open();
    ASSERT_NE(p, nullptr);
    p->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(p->isVisible());
    // Hidden still counts as shown: the page stays loaded, and the flag drops only when it closes.
    EXPECT_TRUE(rig.core->flags().Blf1Shown);
    rig.pages->Show_BLF_Forms();
    EXPECT_EQ(rig.page(1), p); // shown again, not built again
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->windowState() & Qt::WindowMinimized);
}

TEST_F(BlfPage, APageOpensOnlyWithBlfShow1AndNotWhileTheConsoleShutsDown)
{
    rig.setting("Blf1", "BLF_Show", "2");
    rig.make();
    rig.pages->Show_BLF_Forms();
    EXPECT_EQ(rig.page(1), nullptr);
    rig.setting("Blf1", "BLF_Show", "1");
    // BLF_Show now allows the page, so the shutdown flag alone keeps it from opening.
    rig.core->flags().ShuttingDown = true;
    rig.pages->Show_BLF_Forms();
    EXPECT_EQ(rig.page(1), nullptr);
    EXPECT_FALSE(rig.core->flags().Blf1Shown);
}

TEST_F(BlfPage, SetBlfBoldGivesTitleAndBoldToEveryKeyButHeadings)
{
    // Key 0 is an ordinary key; the number XXX makes key 1 a heading with the text Sales. Key 24
    // has no entry and still follows the bold setting.
    rig.keyFile(QByteArray("[BLF1]\r\n0=204\r\n1=XXX\x7FSales\r\n"));
    rig.setting("Blf1", "BLF_Show", "1");
    rig.setting("Blf1", "Totalcount", "25");
    frm_Blf* p = open();
    ASSERT_NE(p, nullptr);
    rig.setting("Blf1", "Bold", "1");
    rig.setting("Blf1", "Caption", "Front desk");
    rig.pages->Set_BLF_Bold();
    EXPECT_EQ(p->windowTitle(), "Front desk");
    EXPECT_TRUE(p->keyWidget(0)->property("FontBold").toBool());
    EXPECT_TRUE(p->keyWidget(24)->property("FontBold").toBool());
    rig.setting("Blf1", "Bold", "0");
    rig.pages->Set_BLF_Bold();
    EXPECT_FALSE(p->keyWidget(0)->property("FontBold").toBool());
    EXPECT_TRUE(p->keyWidget(1)->property("FontBold").toBool()); // a heading stays bold
}

// Both pages at start cost one question to the window manager, answered or
// not; the stored size is the outer one, so the pages take the frame off it.
TEST_F(BlfPage, TheWindowManagerIsAskedForTheFrameOnceForBothPages)
{
    for (const std::optional<QMargins> answer : {std::optional<QMargins>(), std::optional(QMargins(4, 20, 5, 6))}) {
        SCOPED_TRACE(answer ? "answered" : "not answered");
        // A new rig for each answer, because the pages remember the frame after the first
        // question.
        BlfRig fresh;
        for (const char* section : {"Blf1", "Blf2"}) {
            fresh.setting(section, "BLF_Show", "1");
            fresh.setting(section, "Totalcount", "25");
        }
        fresh.make();
        int asked = 0;
        // Set between make(), which creates the pages, and Show_BLF_Forms, which asks.
        fresh.pages->askFrame = [&](QWidget*) {
            ++asked;
            return answer;
        };
        fresh.pages->Show_BLF_Forms();
        ASSERT_TRUE(fresh.page(1) && fresh.page(2));
        EXPECT_EQ(asked, 1);
        // Without an answer the frame counts as zero and the pages get the full stored size. With
        // the answer, 1665 twips are 111 pixels, less 4 and 5 for the sides: 102.
        const QMargins frame = answer.value_or(QMargins());
        for (int n : {1, 2})
            EXPECT_EQ(fresh.page(n)->size(), QSize(px(1665) - frame.left() - frame.right(),
                                                  px(9445) - frame.top() - frame.bottom()));
        fresh.pages->unloadPage(1);
        fresh.settle();
        fresh.pages->Show_BLF_Forms();
        // Page 1 was built anew without a second question, also when the first one got no answer.
        EXPECT_EQ(asked, 1);
    }
}

TEST_F(BlfPage, F1OpensTheShippedHelpAtTheSectionOfThePages)
{
    // The help the console ships, so that the section opened is the one it holds.
    QFile shipped(programFolder() + QStringLiteral("/Language/English.html"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << qPrintable(shipped.fileName());
    const QByteArray help = shipped.readAll();
    ASSERT_TRUE(QDir(rig.appDir.path()).mkpath(QStringLiteral("Language")));
    const QString helpFile = rig.appDir.filePath(QStringLiteral("Language/English.html"));
    QFile copy(helpFile);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(help) == help.size());
    // Closed before use so that the bytes written are in the file when it is opened as help.
    copy.close();
    // The language's help file; the console opens the HTML file of its name.
    rig.core->Set_Language_Paths(rig.appDir.filePath(QStringLiteral("Language/English.dll")),
                                 rig.appDir.filePath(QStringLiteral("Language/English.chm")));
    rig.setting("Blf1", "BLF_Show", "1");
    rig.setting("Blf1", "Totalcount", "25");
    frm_Blf* p = open();
    ASSERT_NE(p, nullptr);
    // The language names a .chm file, yet the address expected is that of the .html file beside
    // it.
    const QString expected = QUrl::fromLocalFile(helpFile).toString() + QStringLiteral("#context-1002");
    // On the page itself and on a key that has the focus.
    for (QWidget* target : {static_cast<QWidget*>(p), p->keyWidget(0), p->keyWidget(24)}) {
        SCOPED_TRACE(target->objectName().toStdString());
        // Cleared for each target, so the count of 1 below also shows that F1 on a key is not
        // handled twice, once by the key and once by the page.
        rig.shell->calls.clear();
        QTest::keyClick(target, Qt::Key_F1);
        ASSERT_EQ(rig.shell->calls.size(), 1);
        EXPECT_EQ(rig.shell->calls[0].arguments, QStringList{expected});
    }
    EXPECT_TRUE(help.contains("id=\"context-1002\"")) << "the help has no section for the pages";
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
}

// Watches what Show_BLF_Forms costs the start: a pointer change on the main
// window and a pass through the pending events (a queued call runs in it).
struct StartCost : QObject {
    int pointerChanges = 0;
    bool eventsRan = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::CursorChange)
            ++pointerChanges;
        // Only watches: the event goes on to the main window.
        return false;
    }
};

// The title is the text the settings dialog stored, every letter of it.
TEST_F(BlfPage, TheTitleKeepsLettersBeyondWindows1252)
{
    rig.setting("Blf1", "BLF_Show", "1");
    rig.setting("Blf1", "Totalcount", "25");
    // Stored through saveText because setting() takes bytes, while this title has to arrive as
    // Unicode text.
    ASSERT_TRUE(rig.core->settings().saveText("Blf1", "Caption", QString::fromUtf8("Łódź")));
    frm_Blf* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QString::fromUtf8("Łódź"));
    ASSERT_TRUE(rig.core->settings().saveText("Blf1", "Caption", QString::fromUtf8("Žáček")));
    // Set_BLF_Bold reads the caption again as well, so the open page takes the new title without
    // reopening.
    rig.pages->Set_BLF_Bold();
    EXPECT_EQ(p->windowTitle(), QString::fromUtf8("Žáček"));
}

TEST_F(BlfPage, WithNoPageToShowThereIsNoBusyPointerAndNoWalkOverThePorts)
{
    struct Case { const char* show1; const char* show2; bool costs; };
    // An empty value and a 2 count as not shown, just like 0; one page set to 1 is enough to bring
    // the cost.
    for (const Case c : {Case{"0", "0", false}, Case{"", "2", false}, Case{"1", "0", true}, Case{"0", "1", true}}) {
        SCOPED_TRACE(std::string(c.show1) + "/" + c.show2);
        BlfRig fresh;
        fresh.setting("Blf1", "BLF_Show", c.show1);
        fresh.setting("Blf2", "BLF_Show", c.show2);
        fresh.setting("Blf1", "Totalcount", "25");
        fresh.setting("Blf2", "Totalcount", "25");
        fresh.make();
        StartCost cost;
        // Installed after make(), so pointer changes during start-up are not counted.
        fresh.main->installEventFilter(&cost);
        QMetaObject::invokeMethod(&cost, [&cost] { cost.eventsRan = true; }, Qt::QueuedConnection);
        fresh.pages->Show_BLF_Forms();
        EXPECT_EQ(cost.pointerChanges > 0, c.costs);
        EXPECT_EQ(cost.eventsRan, c.costs);
        EXPECT_EQ(fresh.page(1) != nullptr || fresh.page(2) != nullptr, c.costs);
        fresh.main->removeEventFilter(&cost);
        // Where no page opened, the queued call is still waiting; it runs here while the object it
        // writes to exists.
        QCoreApplication::processEvents();
    }
}

} // namespace
