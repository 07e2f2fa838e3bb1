// The event pass of a long walk: what was posted runs at every step, and a
// timer (standing for a typed key or a received message, which only a full
// round of the event loop takes in) still runs while the walk goes on.
#include "console/core/StepEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace pultora {
namespace {

// A timer that is already due: a zero timeout would be delivered as a posted
// call, not by the timer source that a full round looks at.
std::unique_ptr<QTimer> dueTimer(bool* fired)
{
    auto t = std::make_unique<QTimer>();
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t.get(), &QTimer::timeout, [fired] { *fired = true; });
    t->start(1);
    QThread::msleep(3);
    return t;
}

// A queued call that posts itself again each time it runs: it runs once per
// pass that delivers posted events.
struct Reposter {
    int runs = 0;
    QObject context;
    void post()
    {
        QMetaObject::invokeMethod(&context, [this] { ++runs; post(); }, Qt::QueuedConnection);
    }
};

TEST(StepEvents, PostedEventsRunAtEveryStep)
{
    StepEvents steps(60 * 1000); // only the first pass is a full round
    Reposter r;
    r.post();
    for (int i = 0; i < 500; ++i)
        steps.pass();
    EXPECT_EQ(r.runs, 500);
    QCoreApplication::removePostedEvents(&r.context);
}

TEST(StepEvents, ATimerDueDuringTheWalkRunsBeforeItEnds)
{
    StepEvents steps(5);
    steps.pass();
    bool fired = false;
    const auto timer = dueTimer(&fired);
    QElapsedTimer walk;
    walk.start();
    while (!fired && walk.elapsed() < 5000)
        steps.pass();
    EXPECT_TRUE(fired);
}

TEST(StepEvents, AFullRoundElsewhereDefersTheNextOne)
{
    StepEvents steps(60 * 1000);
    steps.fullRoundRan();
    bool fired = false;
    const auto timer = dueTimer(&fired);
    for (int i = 0; i < 100; ++i)
        steps.pass();
    EXPECT_FALSE(fired); // the timer waits for the next full round
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

} // namespace
} // namespace pultora
