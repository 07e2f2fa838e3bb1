/*
 * Builds menus through MenuBar on a real QMainWindow and checks them from two sides: the MenuItem
 * tree, looked up by key, and the Qt actions and menus behind it. Items hang under a parent item,
 * under the bar itself when the parent is null, or under a popup root that is opened on request.
 * The fixture gives each test a fresh window with an empty bar and one registered image, so keys
 * can be reused from test to test.
 */
#include "platform/ui/ImageList.h"
#include "platform/ui/MenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QImage>
#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace pultora::ui;

namespace {
// Member order matters: the bar is built from the window's menu bar, so the window comes first.
// Destruction runs in reverse, so the image list and the window outlive the bar.
struct MenuBarFixture : ::testing::Test {
    QMainWindow window;
    ImageList images;
    MenuBar bar{window.menuBar()};
    MenuBarFixture()
    {
        QPixmap p(16, 16);
        p.fill(Qt::red);
        images.add(p, "find");
        bar.setImageList(&images);
    }
};
} // namespace

TEST_F(MenuBarFixture, ItemsFoundByKeyInOrderWithActionsNamedByKey)
{
    MenuItem& file = bar.addItem("File", "MenuFile", nullptr);
    // The braces hold the Control flag, the Alt flag and a virtual key code: 0x70 is 112, F1, so
    // this item gets Ctrl+F1, and 0x73 with the second flag gives Alt+F4 below.
    bar.addItem("Open", "Open", &file, MenuImage::byKey("find"), {true, false, 0x70});
    bar.addItem("-", "", &file);
    bar.addItem("Quit", "exit", &file, MenuImage::none(), {false, true, 0x73});

    // An ASSERT, because the lines below index the children and must not run on a shorter list.
    ASSERT_EQ(file.children().size(), 3);
    EXPECT_EQ(file.children()[0]->key(), "Open");
    EXPECT_TRUE(file.children()[1]->isSeparator());
    EXPECT_TRUE(file.children()[1]->action()->isSeparator());
    // Compares addresses: the lookup must hand out the very item held in the tree, not an equal
    // copy.
    EXPECT_EQ(&bar.item("exit"), file.children()[2]);
    EXPECT_EQ(bar.item("Open").action()->objectName(), "Open");
    EXPECT_FALSE(bar.item("Open").action()->icon().isNull());
    EXPECT_EQ(bar.item("Open").action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    EXPECT_EQ(bar.item("exit").action()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    // File alone was added without a parent; its three children live in its menu and do not count
    // here.
    EXPECT_EQ(window.menuBar()->actions().size(), 1);
}

TEST_F(MenuBarFixture, UnknownKeyDuplicateKeyAndUnknownImageAreFailures)
{
    MenuItem& file = bar.addItem("File", "MenuFile", nullptr);
    EXPECT_THROW(bar.item("nothing"), MenuBarError);
    EXPECT_EQ(bar.find("nothing"), nullptr);
    // Keys are unique across the whole bar, not per parent: "MenuFile" sits at the top and is
    // still refused one level down.
    EXPECT_THROW(bar.addItem("Again", "MenuFile", &file), MenuBarError);
    EXPECT_THROW(bar.addItem("Pic", "Pic", &file, MenuImage::byKey("nosuch")), MenuBarError);
    EXPECT_NO_THROW(bar.addItem("-", "", &file));
    EXPECT_NO_THROW(bar.addItem("-", "", &file)); // separators share the empty key
}

TEST_F(MenuBarFixture, SubmenusPopupRootsClicksAndVisibility)
{
    MenuItem& root = bar.addPopupRoot("MenuPopupAttp");
    MenuItem& ww = bar.addItem("Redial", "popWW", &root);
    // Adding a child to "popWW" is what makes that item a submenu, which the menu checks below
    // depend on.
    MenuItem& ww0 = bar.addItem("", "WW0", &ww);
    ww0.setVisible(false);
    EXPECT_EQ(window.menuBar()->actions().size(), 0); // a popup root has no place on the bar
    ASSERT_NE(ww.menu(), nullptr);
    EXPECT_EQ(ww.action()->menu(), ww.menu());
    EXPECT_FALSE(ww0.action()->isVisible());

    QSignalSpy spy(&bar, &MenuBar::itemClick);
    ww0.setCaption("0815");
    // Triggers the action directly, so no menu has to be open for the click to be reported.
    ww0.action()->trigger();
    ASSERT_EQ(spy.size(), 1);
    auto* clicked = spy[0][0].value<MenuItem*>();
    EXPECT_EQ(clicked->key(), "WW0");
    EXPECT_EQ(clicked->caption(), "0815");

    bar.popup(root, QPoint(10, 10)); // returns without waiting for a choice
    EXPECT_TRUE(root.menu()->isVisible());
    root.menu()->hide();
}

TEST_F(MenuBarFixture, PopupWhoseItemsAreAllHiddenDoesNotOpen)
{
    // The message menu before any message text is set: its items are hidden.
    MenuItem& root = bar.addPopupRoot("MenuPopupTMSG");
    MenuItem& first = bar.addItem("", "TMsg0", &root);
    // Both items have to be hidden for the popup to stay shut; the first is hidden through its
    // kept reference, as it is shown again later.
    bar.addItem("", "TMsg1", &root).setVisible(false);
    first.setVisible(false);
    bar.popup(root, QPoint(10, 10));
    EXPECT_FALSE(root.menu()->isVisible());

    first.setCaption("Back at 3");
    first.setVisible(true);
    bar.popup(root, QPoint(10, 10));
    EXPECT_TRUE(root.menu()->isVisible());
    root.menu()->hide();
}

TEST_F(MenuBarFixture, CaptionsAreBytesShownAsWindows1252)
{
    MenuItem& file = bar.addItem("File", "MenuFile", nullptr);
    // The literal is split after \xfc because "c" is itself a hex digit and would be read as part
    // of the escape.
    MenuItem& it = bar.addItem("", "Zur\xfc" "ck", &file);
    it.setCaption("Zur\xfc" "ck \x80");
    EXPECT_EQ(it.caption(), QByteArray("Zur\xfc" "ck \x80"));
    EXPECT_EQ(it.action()->text(), QString::fromUtf8("Zurück €"));
}

// A caption given as text keeps every letter, shown and read back, on an item
// and on one that opens a submenu; its Windows-1252 form has "?" for the others.
TEST_F(MenuBarFixture, CaptionsGivenAsTextKeepEveryLetter)
{
    MenuItem& file = bar.addItem("File", "MenuFile", nullptr);
    MenuItem& sub = bar.addItem("", "Sub", &file);
    MenuItem& it = bar.addItem("", "Mail", &sub);
    const QString address = QStringLiteral(u"dvořák@example.cz");
    // Covers a submenu and a plain item, since the text must reach the action in both cases.
    for (MenuItem* item : {&sub, &it}) {
        item->setText(address);
        EXPECT_EQ(item->text(), address);
        EXPECT_EQ(item->action()->text(), address);
        // Windows-1252 has á (0xE1) but not ř, so just the ř turns into "?".
        EXPECT_EQ(item->caption(), QByteArray("dvo?\xe1k@example.cz"));
    }
}

TEST_F(MenuBarFixture, StyleReadsBackAndUnknownStylesFallToPlain)
{
    // 7 and -1 are unknown styles and must read back as 0, even though another style was set
    // before them.
    for (auto [set, expect] : std::vector<std::pair<int, int>>{{1, 1}, {4, 4}, {0, 0}, {7, 0}, {-1, 0}}) {
        bar.setStyle(set);
        EXPECT_EQ(bar.style(), expect) << set;
    }
    bar.setStyle(2);
    bar.setColor2(0xFFC0C0);
    EXPECT_TRUE(bar.hasColor2());
    EXPECT_FALSE(bar.hasColor1());
    // Colours carry red in the low byte: 0xFFC0C0 is blue FF, green C0, red C0, which a style
    // sheet writes as #c0c0ff.
    EXPECT_TRUE(window.menuBar()->styleSheet().contains("#c0c0ff"));
}

// A menu with one item as it is drawn.
QImage drawn(QMenu* menu)
{
    // An item is added just to an empty menu, so drawing the same menu again does not make it grow
    // and the images stay comparable.
    if (menu->actions().isEmpty())
        menu->addAction(QStringLiteral("Item"));
    return menu->grab().toImage();
}

// A popup menu looks like a bar menu made at the same time, in every style,
// also when the look changes after both were made.
TEST_F(MenuBarFixture, PopupMenusLookLikeTheBarsMenus)
{
    MenuItem& file = bar.addItem("File", "MenuFile", nullptr);
    MenuItem& before = bar.addPopupRoot("MenuPopupBefore");
    const QImage plain = drawn(file.menu());
    EXPECT_EQ(drawn(before.menu()), plain);
    bar.setStyle(1);
    bar.setColor1(0xC0FFC0);
    const QImage restyled = drawn(file.menu());
    // Without this difference the next comparison would also pass if the style had no effect at
    // all.
    EXPECT_NE(restyled, plain);
    EXPECT_EQ(drawn(before.menu()), restyled);
    // This pair is made after the restyling, so it must pick up the current look at creation
    // instead of through a later change.
    MenuItem& edit = bar.addItem("Edit", "MenuEdit", nullptr);
    MenuItem& after = bar.addPopupRoot("MenuPopupAfter");
    EXPECT_EQ(drawn(after.menu()), drawn(edit.menu()));
    bar.setStyle(0);
    EXPECT_EQ(drawn(before.menu()), drawn(file.menu()));
    EXPECT_EQ(drawn(after.menu()), drawn(edit.menu()));
}
