// The right-button menus of the main window, the result list's events and the
// feature indicators, driven on the named widgets.
#include "CommandFixture.h"

#include "console/commands/IndicatorButtons.h"
#include "platform/ui/KuvListBox.h"
#include "platform/ui/ListControl.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

using namespace pultora;
using namespace pultora::testing;

namespace {

class ContextMenus : public CommandFixture {
protected:
    // The popup menu open now, closed again; null when none.
    QMenu* takePopup()
    {
        // activePopupWidget() is null when nothing is open, and the cast also gives null for a
        // popup that is no menu. The menu is closed so that the next check does not find it again.
        QMenu* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (m)
            m->close();
        return m;
    }
    QMenu* menuOf(const char* root) { return window->MenuBar1().item(root).menu(); }
    ui::MenuItem& item(const char* key) { return window->MenuBar1().item(key); }

    // A right click on a row (the press selects it), or below the rows for 0.
    void rightClickResultList(int row, Qt::MouseButton button = Qt::RightButton)
    {
        // Rows count from 1 here and from 0 in the model, so row 3 is index 2. For 0 the point
        // lies 3 pixels above the viewport's lower edge, which works only while the rows leave
        // that part free.
        QTreeView* view = window->roListBox1().view();
        const QPoint at = row > 0 ? view->visualRect(view->model()->index(row - 1, 0)).center()
                                  : QPoint(5, view->viewport()->height() - 3);
        QTest::mouseClick(view->viewport(), button, Qt::NoModifier, at);
    }
};

} // namespace

TEST_F(ContextMenus, CallMenuOnTheDisplayAreaAndTheCallBar)
{
    frm_main& w = loadWindow();
    w.resize(600, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const char* name : {"Frame1", "Lb_disp_0", "Lb_disp_1", "LB_status_0", "LB_status_1", "LB_status_2",
                             "BrandPicture"}) {
        QWidget* target = w.findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << name;
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(takePopup(), nullptr) << name;
        // The menu has to be open after the press alone, before the button is released.
        QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(takePopup(), menuOf("MenuPopupAttp")) << name;
        QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
        takePopup();
    }
    QWidget* bar = w.Bar_Main().view()->viewport();
    QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(takePopup(), menuOf("MenuPopupAttp"));

    // Its items: the five call commands and the redial submenu, whose numbers are hidden until dialled.
    QStringList shown;
    // The comparison fixes the order of the children as well as their visibility. popWW itself is
    // visible although the loop below finds its items hidden.
    for (ui::MenuItem* c : item("MenuPopupAttp").children())
        if (c->isVisible())
            shown << QString::fromLatin1(c->key());
    EXPECT_EQ(shown, QStringList({"popVerbinden", "popZur\u00fcck", "popHalten", "popParken", "popTrennen", "popWW"}));
    for (ui::MenuItem* c : item("popWW").children())
        EXPECT_FALSE(c->isVisible()) << c->key().constData();
}

TEST_F(ContextMenus, PhoneBookMenuFilledFromTheSelectedRow)
{
    frm_main& w = loadWindow();
    w.resize(600, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ui::ListControl& list = w.roListBox1();
    list.addRow("Anna\tACME\t201\t0171 1\t089 1\tanna@example.com\tK1\tI");
    list.addRow("Bert\tLDAP Inc\t202\t0171 2\t089 2\tbert@example.com");
    list.addRow("Cleo\tOutlook\t203\t\t\t\tCleo\tO");

    struct Case {
        int row;   // 0: none selected
        const char* mobile;
        const char* home;
        const char* email;
        bool entry;
    };
    const Case cases[] = {
        {1, " 0171 1", " 089 1", " anna@example.com", true},
        {2, " 0171 2", " 089 2", " bert@example.com", false},
        {0, " 0171 2", " 089 2", " bert@example.com", false},   // the previous row's captions
        {3, " ", " ", " ", true},
    };
    for (const Case& c : cases) {
        rightClickResultList(c.row);
        ASSERT_EQ(list.selectedIndex(), c.row);
        EXPECT_EQ(takePopup(), menuOf("MenuPopupBook")) << c.row;
        EXPECT_EQ(item("popB_Mobil").caption(), c.mobile) << c.row;
        EXPECT_EQ(item("popB_Home").caption(), c.home) << c.row;
        EXPECT_EQ(item("popB_Email").caption(), c.email) << c.row;
        EXPECT_EQ(item("popB_Entry").isEnabled(), c.entry) << c.row;
        EXPECT_EQ(item("popB_Entry").action()->isEnabled(), c.entry) << c.row;
        // A command that cannot be used stays in the menu: for row 2 popB_Entry is disabled and
        // still visible.
        for (const char* key : {"popB_Mobil", "popB_Home", "popB_Email", "popB_Entry", "popB_Termin",
                                "popB_SearchName", "popB_SearchCompany"})
            EXPECT_TRUE(item(key).isVisible()) << key;
    }
    // Other buttons pop up nothing.
    rightClickResultList(1, Qt::LeftButton);
    EXPECT_EQ(takePopup(), nullptr);
    EXPECT_TRUE(log.calls.isEmpty()) << log.calls.join(", ").toStdString();
}

// A phone book's row with letters Windows-1252 has not: the menu shows them,
// and the mail and the calendar lookup take the address as it was stored.
TEST_F(ContextMenus, PhoneBookMenuKeepsEveryLetterForItsCommands)
{
    frm_main& w = loadWindow();
    w.resize(600, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.roListBox1().addTextRow(QStringLiteral(u"Dvořák\tŁódź sp.\t201\t0171 1\t089 1\tdvořák@example.cz\t"
                                             u"Łukasz Dvořák\tI"));
    rightClickResultList(1);
    takePopup();
    EXPECT_EQ(item("popB_Email").action()->text().toStdString(), " dvořák@example.cz");
    // The menu is closed by now and the row still selected. The mail start is recorded in
    // processes, without the blank that leads the caption; the calendar lookup goes to the log
    // with the address and the seventh field, not the name in the first.
    click("popB_Email");
    click("popB_Termin");
    EXPECT_EQ(starts().join('\n').toStdString(), "xdg-email --utf8 dvořák@example.cz");
    EXPECT_EQ(log.calls.join('\n').toStdString(), "getUserAppointments dvořák@example.cz|Łukasz Dvořák");
}

// The texts are something other than one plain address: a line break written as %0A, a leading
// dash that a program would read as an option, a scheme, a list, a quote, an added parameter, and
// no text at all. The calendar lookup is clicked too, but only process starts are checked, not the
// log.
TEST_F(ContextMenus, HostileAddressesInTheResultListStartNoMail)
{
    frm_main& w = loadWindow();
    w.resize(600, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ui::ListControl& list = w.roListBox1();
    for (const char* address : {"a%0Abcc=b@example.com", "-a@example.com", "mailto:a@example.com", "a@example.com, b@example.com",
                                "a\"@example.com", "a@example.com&cc=b@example.com", ""})
        list.addRow(QByteArray("Eve\tX\t1\t2\t3\t") + address + "\tK\tI");
    for (int row = 1; row <= list.rowCount(); ++row) {
        rightClickResultList(row);
        takePopup();
        click("popB_Email");
        click("popB_Termin");
    }
    EXPECT_TRUE(processes.starts.isEmpty()) << starts().join("\n").toStdString();
}

TEST_F(ContextMenus, DoubleClickDialsTheRowsPhoneAndTheItemEventKeepsThePosition)
{
    frm_main& w = loadWindow();
    ui::ListControl& list = w.roListBox1();
    list.addRow("Anna\tACME\t201\t0171");
    list.addRow("Bert\tNone\t\t0172");
    // Sets the position away from 2, so that the 2 below can only come from the selection.
    list.setItemPosition(0);
    list.setSelectedIndex(2);
    EXPECT_EQ(list.itemPosition(), 2);
    // Row 2 has an empty third field, and nothing is dialled although the fourth holds 0172. The
    // signal is emitted directly, so the window need not be shown.
    emit list.rowDoubleClicked();
    EXPECT_TRUE(log.calls.isEmpty());
    list.setSelectedIndex(1);
    EXPECT_EQ(list.itemPosition(), 1);
    emit list.rowDoubleClicked();
    EXPECT_EQ(log.calls, QStringList({"Waehle_Nummer 201"}));
    log.calls.clear();
    list.setSelectedIndex(0);
    emit list.rowDoubleClicked();
    EXPECT_TRUE(log.calls.isEmpty());
}

// A click on a heading sorts the result list by that column, in any letter case.
TEST_F(ContextMenus, HeadingClickSortsTheResultList)
{
    frm_main& w = loadWindow();
    w.resize(600, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ui::ListControl& list = w.roListBox1();
    // The orders hold in the desktop's alphabet, whichever it is.
    list.addTextRow(QString::fromUtf8("\u0141ukasz\tZeta\t201"));
    list.addTextRow(QString::fromUtf8("Adam\tm\u00e4h\t202"));
    list.addTextRow(QString::fromUtf8("\u0142ukasz\tOmega\t203"));
    list.addTextRow(QString::fromUtf8("Kasia\tM\u00c4H\t204"));
    QHeaderView* header = list.view()->header();
    const auto clickHeading = [&](int column) {
        const int section = column - 1;
        // The middle of the heading, because a press near its edge would resize the column instead
        // of sorting.
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    const auto phones = [&] {
        QStringList p;
        for (int row = 1; row <= list.rowCount(); ++row)
            p << list.rowString(row).section(u'\t', 2, 2);
        return p;
    };
    clickHeading(2);
    // The two spellings of mäh count as equal and come before Omega and Zeta; 202 stays ahead of
    // 204, the order of adding.
    EXPECT_EQ(phones(), QStringList({"202", "204", "203", "201"}));
    clickHeading(1);
    // Łukasz and łukasz are equal too. The previous order had 203 before 201, and a stable sort of
    // that would keep 203 first; the expected 201, 203 is the order in which the rows were added.
    EXPECT_EQ(phones(), QStringList({"202", "204", "201", "203"}));
    EXPECT_TRUE(log.calls.isEmpty()) << log.calls.join(", ").toStdString();
}

TEST_F(ContextMenus, IndicatorClicksSwitchTheirFeaturesOff)
{
    frm_main& w = loadWindow();
    w.resize(600, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Indexed by indicator, 0 to 9. The text c14 is what the fake gives for key value 13.
    // Indicator 4 sends a request without a code, and nullptr at 6 means that its click sends
    // nothing.
    const char* expected[] = {
        "Sende_Wahl_Check c14", "Sende_Att_Cmd c50", "Sende_Wahl_Check c03", "Sende_Wahl_Check c28",
        "Sende_Charge_Req",     "Sende_Wahl_Check c07", nullptr, "Sende_Wahl_Check c05",
        "Sende_Wahl_Check c30", "Sende_Wahl_Check c32",
    };
    for (int i = 0; i < 10; ++i) {
        w.setIndicatorVisible(i, true);
        QLabel* pic = w.findChild<QLabel*>(QStringLiteral("Lm_Pic_%1").arg(i));
        ASSERT_NE(pic, nullptr);
        // Drops the previous indicator's call and whatever showing this one may have logged, so
        // the checks see these clicks alone.
        log.calls.clear();
        QTest::mouseClick(pic, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_TRUE(log.calls.isEmpty()) << i;
        QTest::mouseClick(pic, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(log.calls, expected[i] ? QStringList({expected[i]}) : QStringList()) << i;
    }
}
