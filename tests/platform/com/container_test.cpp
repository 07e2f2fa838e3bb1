/*
 * Checks how a container hosts controls. add() creates a control by its program id and returns a
 * site, which answers property names itself or passes them on to the control. On top of that the
 * tests cover copying element 0 of a control array, directly and through a copier that keeps the
 * saved state, then ambient changes, the default and cancel keys, failed creation, and a property
 * reader that has to agree with dispatch::value().
 */
#include "platform/com/ComContainer.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComElementCopier.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComRegistry.h"
#include "platform/ui/Twips.h"
#include "tests/support/RecordingPropertyChanges.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// The container is given pointers to the registry and the window, so it is declared last: it is
// built after them and destroyed before them.
struct Container : ::testing::Test {
    ComRegistry reg{QStringLiteral(COM_FIXTURE_DIR)};
    QWidget window;
    ComContainer form{&reg, &window};
};
} // namespace

TEST_F(Container, NewInstanceSeesAmbientDisplayNameAndNames)
{
    ComError e;
    ComControlSite* s = form.add(QStringLiteral("Fixture.Control"), QStringLiteral("BT_BLF"), 0, nullptr, &e);
    RecordingPropertyChanges changed(s);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(e.ok());
    // Index 0 makes it an array element: the index stands in parentheses in the display name and
    // after an underscore in the object name. The control's caption starts out as the display
    // name.
    EXPECT_EQ(s->displayName(), QStringLiteral("BT_BLF(0)"));
    EXPECT_EQ(s->control()->objectName(), QStringLiteral("BT_BLF_0"));
    EXPECT_EQ(s->control()->parent(), &window);
    EXPECT_EQ(dispatch::value(s, QStringLiteral("Caption")).toString(), QStringLiteral("BT_BLF(0)"));
    // The recorder has seen no change yet, as reading a property is none; only the put below is
    // recorded.
    EXPECT_TRUE(changed.names().isEmpty());
    dispatch::put(s, QStringLiteral("Caption"), QStringLiteral("x"));
    EXPECT_EQ(changed.names(), QStringList{QStringLiteral("Caption")});
}

TEST_F(Container, ExtenderComesFirstAndWorksInTwips)
{
    ComControlSite* s = form.add(QStringLiteral("Fixture.Control"), QStringLiteral("Copy"));
    ASSERT_NE(s, nullptr);
    // Positions are put in twips and arrive as pixels: at 15 twips per pixel, 120 for Left is 8
    // pixels. Top is not set, so it stays 0 in the geometry below.
    const double tpp = twips::perPixelX(s->widget());
    ASSERT_TRUE(dispatch::put(s, QStringLiteral("Left"), 8 * tpp).ok());
    ASSERT_TRUE(dispatch::put(s, QStringLiteral("Width"), 30 * tpp).ok());
    ASSERT_TRUE(dispatch::put(s, QStringLiteral("Height"), 12 * tpp).ok());
    EXPECT_EQ(s->widget()->geometry(), QRect(8, 0, 30, 12));
    EXPECT_DOUBLE_EQ(dispatch::value(s, QStringLiteral("Width")).toDouble(), 30 * tpp);
    ASSERT_TRUE(dispatch::put(s, QStringLiteral("ToolTipText"), QStringLiteral("tip")).ok());
    EXPECT_EQ(s->widget()->toolTip(), QStringLiteral("tip"));
    ASSERT_TRUE(dispatch::put(s, QStringLiteral("Tag"), QStringLiteral("t")).ok());
    EXPECT_EQ(dispatch::value(s, QStringLiteral("Tag")).toString(), QStringLiteral("t"));
    // Not an extender name: the control's own member.
    ASSERT_TRUE(dispatch::put(s, QStringLiteral("Count"), 3).ok());
    EXPECT_EQ(dispatch::value(s->control(), QStringLiteral("Count")).toInt(), 3);
    form.setScaleMode(ComControlSite::Pixels);
    // The position is unchanged; only the unit it is read in is now pixels.
    EXPECT_DOUBLE_EQ(dispatch::value(s, QStringLiteral("Left")).toDouble(), 8);
}

TEST_F(Container, ArrayElementIsAHiddenCopyOfElementZero)
{
    // The saved properties element 0 starts with. They differ from the defaults, so finding them
    // in element 5 shows that they were copied.
    PropertyBag stored{{QStringLiteral("Caption"), QStringLiteral("key")}, {QStringLiteral("Count"), 11}};
    ComControlSite* k0 = form.add(QStringLiteral("Fixture.Control"), QStringLiteral("BT_BLF"), 0, &stored);
    ASSERT_NE(k0, nullptr);
    k0->widget()->resize(71, 23);
    k0->setHelpContextId(55);
    ComError e;
    ComControlSite* k5 = form.loadElement(QStringLiteral("BT_BLF"), 5, &e);
    ASSERT_NE(k5, nullptr) << e.description.toStdString();
    // Size and help id belong to the site, Caption and Count to the control; the copy has to carry
    // both kinds.
    EXPECT_EQ(k5->widget()->size(), QSize(71, 23));
    EXPECT_TRUE(k5->widget()->isHidden());
    EXPECT_EQ(k5->helpContextId(), 55);
    EXPECT_EQ(dispatch::value(k5, QStringLiteral("Caption")).toString(), QStringLiteral("key"));
    EXPECT_EQ(dispatch::value(k5, QStringLiteral("Count")).toInt(), 11);
    // Sites are found by name in any case.
    EXPECT_EQ(form.site(QStringLiteral("bt_blf"), 5), k5);
    // An index already in use gives no second site but error 5, and the first one can still be
    // removed below.
    EXPECT_EQ(form.loadElement(QStringLiteral("BT_BLF"), 5, &e), nullptr);
    EXPECT_EQ(e.number, 5);
    form.remove(QStringLiteral("BT_BLF"), 5);
    EXPECT_EQ(form.site(QStringLiteral("BT_BLF"), 5), nullptr);
}

TEST_F(Container, CopierSavesElementZeroOnceUntilItChanges)
{
    ComControlSite* k0 = form.add(QStringLiteral("Fixture.Control"), QStringLiteral("BT_BLF"), 0);
    ASSERT_NE(k0, nullptr);
    k0->widget()->resize(40, 20);
    k0->setTag(QStringLiteral("1"));
    // The fixture control counts how often its properties were saved, which shows whether the
    // copier used its kept copy or saved again.
    const auto saves = [&] { return k0->control()->property("savesMade").toInt(); };
    const auto caption = [](ComControlSite* s) { return dispatch::value(s, QStringLiteral("Caption")).toString(); };
    ComElementCopier copier(form, QStringLiteral("BT_BLF"));
    // Element 0 still has its default caption, left out of the bag: each copy has its own.
    ComControlSite* k1 = copier.load(1);
    ComControlSite* k2 = copier.load(2);
    ASSERT_TRUE(k1 && k2);
    EXPECT_EQ(caption(k2), QStringLiteral("BT_BLF(2)"));
    EXPECT_EQ(k2->widget()->size(), QSize(40, 20));
    EXPECT_TRUE(k2->widget()->isHidden());
    EXPECT_EQ(k2->tag(), QStringLiteral("1"));
    // Two loads, one save: the second copy was made from the state kept by the first.
    EXPECT_EQ(saves(), 1);

    // Changing a property of element 0 makes the kept state stale, so the next load has to save
    // again and hand on the new caption.
    ASSERT_TRUE(dispatch::put(k0, QStringLiteral("Caption"), QStringLiteral("key")).ok());
    ComControlSite* k3 = copier.load(3);
    ASSERT_NE(k3, nullptr);
    EXPECT_EQ(caption(k3), QStringLiteral("key"));
    EXPECT_EQ(saves(), 2);
    // A change of the ambient font changes what element 0's bag leaves out.
    QFont f = form.window()->font();
    f.setPointSize(f.pointSize() + 3);
    form.setFont(f);
    ASSERT_NE(copier.load(4), nullptr);
    EXPECT_EQ(saves(), 3);

    ComError e;
    // Index 4 was loaded above and index 0 is the source itself: both are in use and refused with
    // error 5.
    EXPECT_EQ(copier.load(4, &e), nullptr);
    EXPECT_EQ(e.number, 5);
    EXPECT_EQ(copier.load(0, &e), nullptr);
    EXPECT_EQ(e.number, 5);
    // Element 0 unloaded: nothing to copy.
    form.remove(QStringLiteral("BT_BLF"), 0);
    EXPECT_EQ(copier.load(5, &e), nullptr);
    EXPECT_EQ(e.number, 5);
}

TEST_F(Container, AmbientChangesAndDefaultCancelKeysReachTheControl)
{
    ComControlSite* s = form.add(QStringLiteral("Fixture.Control"), QStringLiteral("Ok"));
    ASSERT_NE(s, nullptr);
    // Set on the container, yet it must reach the control, which keeps the name of the last
    // ambient property it was told about in LastAmbient.
    form.setUserMode(false);
    EXPECT_EQ(dispatch::value(s, QStringLiteral("LastAmbient")).toString(), QStringLiteral("UserMode"));
    EXPECT_FALSE(s->userMode());
    // Becoming the default button reaches the control as an ambient change too, DisplayAsDefault.
    s->setDefault(true);
    EXPECT_TRUE(s->displayAsDefault());
    EXPECT_EQ(dispatch::value(s, QStringLiteral("LastAmbient")).toString(), QStringLiteral("DisplayAsDefault"));
    s->setCancel(true);
    window.show();
    window.activateWindow();
    // The keys below are sent to the window, not to the control, so the container has to pass them
    // on: Return to the default control as 13, Escape to the cancel control as 27.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(dispatch::value(s, QStringLiteral("LastAccessKey")).toInt(), 13);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(dispatch::value(s, QStringLiteral("LastAccessKey")).toInt(), 27);
}

TEST_F(Container, UnknownProgIdGivesNoSite)
{
    ComError e;
    EXPECT_EQ(form.add(QStringLiteral("No.Such"), QStringLiteral("x"), -1, nullptr, &e), nullptr);
    EXPECT_EQ(e.number, 429);
    // A failed add() must leave no half-made entry behind.
    EXPECT_TRUE(form.sites().isEmpty());
}

// A reader made once reads each key as value() reads it: the site's own
// properties, the control's behind it, a name in any case, a name no one
// has, and an object that is not a site.
TEST_F(Container, APropertyReaderReadsEveryObjectAsValueDoes)
{
    ComControlSite* k0 = form.add(QStringLiteral("Fixture.Control"), QStringLiteral("BT_BLF"), 0);
    ComControlSite* k1 = form.add(QStringLiteral("Fixture.Control"), QStringLiteral("BT_BLF"), 1);
    ASSERT_TRUE(k0 && k1);
    // The two elements get different values, so a reader that returned the first object's value
    // for the second would be noticed.
    dispatch::put(k0, QStringLiteral("Caption"), QStringLiteral("204"));
    dispatch::put(k1, QStringLiteral("Caption"), QStringLiteral("205"));
    dispatch::put(k1, QStringLiteral("ToolTipText"), QStringLiteral("Kitchen"));
    dispatch::put(k1, QStringLiteral("Flag"), true);
    for (const char* name : {"Caption", "cAPTION", "ToolTipText", "Flag", "Left", "NoSuchThing"}) {
        SCOPED_TRACE(name);
        dispatch::PropertyReader reader{QString::fromLatin1(name)};
        // One reader goes from site to site, then to a bare control of another class, and back to
        // the first site. Anything it remembers about one object's class must not spoil the
        // reading of the next.
        for (QObject* o : {static_cast<QObject*>(k0), static_cast<QObject*>(k1), k1->control(),
                           static_cast<QObject*>(k0)}) {
            const QVariant expected = dispatch::value(o, QString::fromLatin1(name));
            EXPECT_EQ(reader.read(o), expected) << o->objectName().toStdString();
        }
    }
}
