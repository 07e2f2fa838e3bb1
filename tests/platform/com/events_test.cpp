/*
 * Raises events on a fixture control through its Fire methods and checks what a sink's handler
 * receives. The handler runs inside call(), before the Fire method returns, so a value it sets can
 * still reach the control, and the tests check their counters at once without an event loop. A
 * sink takes either all of the control's own events or a given list, and control and sink may be
 * destroyed in either order.
 */
#include "platform/com/ComDispatch.h"
#include "platform/com/ComEventSink.h"
#include "platform/com/ComRegistry.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

TEST(ComEventSink, ListsOnlyTheObjectsOwnSignals)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    std::unique_ptr<QObject> obj(reg.create(QStringLiteral("Fixture.Control"), nullptr));
    // A widget also inherits Qt signals such as destroyed and windowTitleChanged; the exact
    // comparison fails if one of them is listed.
    EXPECT_EQ(ComEventSink::eventNames(obj.get()), QStringList({"Click", "MouseDown"}));
}

TEST(ComEventSink, DeliversArgumentsAndWritesByReferenceBack)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    std::unique_ptr<QObject> obj(reg.create(QStringLiteral("Fixture.Control"), nullptr));
    QStringList seen;
    QVariantList args;
    ComEventSink sink(obj.get(), [&](const ComEvent& e) {
        seen << e.name;
        for (int i = 0; i < e.count(); ++i)
            args << e.value(i);
        if (e.name == QLatin1String("MouseDown")) {
            EXPECT_TRUE(e.setValue(0, 9));
        }
        // count() is one past the last argument, so setValue() must refuse it.
        EXPECT_FALSE(e.setValue(e.count(), 1));
    });
    QVariant r;
    ASSERT_TRUE(dispatch::call(obj.get(), QStringLiteral("FireMouseDown"), {2}, &r).ok());
    EXPECT_EQ(r.toInt(), 9);
    ASSERT_TRUE(dispatch::call(obj.get(), QStringLiteral("FireClick")).ok());
    EXPECT_EQ(seen, QStringList({"MouseDown", "Click"}));
    // args[0] is still 2 because the loop copied it before setValue() put in 9; the 9 returned by
    // FireMouseDown shows that the new value reached the control.
    ASSERT_EQ(args.size(), 4);
    EXPECT_EQ(args[0].toInt(), 2);
    EXPECT_EQ(args[1].toInt(), 0);
    EXPECT_FLOAT_EQ(args[2].toFloat(), 1.5f);
    EXPECT_FLOAT_EQ(args[3].toFloat(), 2.5f);
}

TEST(ComEventSink, NamedEventsOnlyAndSourceMayDieFirst)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    auto* obj = reg.create(QStringLiteral("Fixture.Control"), nullptr);
    int clicks = 0, others = 0;
    // The sink asks for "click", yet the event carries the control's own spelling, "Click".
    ComEventSink sink(obj, QStringList{"click"}, [&](const ComEvent& e) {
        (e.name == QLatin1String("Click") ? clicks : others)++;
    });
    dispatch::call(obj, QStringLiteral("FireClick"));
    dispatch::call(obj, QStringLiteral("FireMouseDown"), {1});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(others, 0);
    // The sink lives on the stack and is destroyed after this, so its destructor runs with the
    // source already gone.
    delete obj;
}

// A sink of several events takes them all in one connection, which also
// carries the control's Qt signals: none of those, nor the control's death,
// reaches the handler.
TEST(ComEventSink, SeveralEventsDeliverOnlyThoseAndNothingFromQtOrADeadControl)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    auto* obj = reg.create(QStringLiteral("Fixture.Control"), nullptr);
    QStringList seen;
    ComEventSink sink(obj, QStringList{"MouseDown", "CLICK"}, [&](const ComEvent& e) { seen << e.name; });
    // These two lines emit objectNameChanged and windowTitleChanged, and the delete below emits
    // destroyed; an entry from one of them would show up in seen.
    obj->setObjectName(QStringLiteral("renamed"));
    qobject_cast<QWidget*>(obj)->setWindowTitle(QStringLiteral("title"));
    dispatch::call(obj, QStringLiteral("FireClick"));
    dispatch::call(obj, QStringLiteral("FireMouseDown"), {1});
    delete obj;
    EXPECT_EQ(seen, QStringList({"Click", "MouseDown"}));
}

// A sink made as a child dies with its parent; the control goes on raising
// events into nothing.
TEST(ComEventSink, DiesWithItsParent)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    std::unique_ptr<QObject> obj(reg.create(QStringLiteral("Fixture.Control"), nullptr));
    // Both rounds use the same control, so a connection left over from the first would still call
    // a handler whose counter is gone.
    for (const QStringList& events : {QStringList{"Click"}, QStringList{"Click", "MouseDown"}}) {
        int calls = 0;
        auto* parent = new QObject;
        // The QPointer becomes null when the sink is deleted, which shows that the parent took it
        // along.
        QPointer<ComEventSink> sink = new ComEventSink(obj.get(), events, [&](const ComEvent&) { ++calls; }, parent);
        dispatch::call(obj.get(), QStringLiteral("FireClick"));
        delete parent;
        EXPECT_TRUE(sink.isNull());
        dispatch::call(obj.get(), QStringLiteral("FireClick"));
        dispatch::call(obj.get(), QStringLiteral("FireMouseDown"), {1});
        EXPECT_EQ(calls, 1) << events.join(',').toStdString();
    }
}
