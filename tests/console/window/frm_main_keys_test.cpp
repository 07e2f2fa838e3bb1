// The operator's keys and clicks on the real main window.
#include "console/core/CallBar.h"
#include "console/calls/CallControl.h"
#include "console/protocol/Comm.h"
#include "console/protocol/LinkPorts.h"
#include "platform/ui/KuvListBox.h"
#include "platform/ui/ListControl.h"
#include "tests/console/window/WindowFixture.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

namespace pultora::testing {
namespace {

class SentMessages : public SoftphonePort {
public:
    void SendAttendantData(const QByteArray& bytes, int32_t) override { sent.append(bytes.toHex(' ').toUpper()); }
    QList<QByteArray> sent;
};

class CallKeys : public WindowFixture {
protected:
    SentMessages port;
    std::unique_ptr<frm_main> w;

    void SetUp() override
    {
        WindowFixture::SetUp();
        makeCore();
        calls = std::make_unique<QuietCalls>(core->Keycodes(), [this](const QByteArray& key, int group) {
            CallBar& bar = w->callBar();
            const int e = bar.findEntry(group, key);
            return e > 0 && bar.removeEntry(group, e) ? 1 : 0;
        });
        calls->comm.ports.Sonavo = &port;
        calls->comm.state.InterfaceType = 7;
        link = std::make_unique<RecordingLink>(log);
        directory = std::make_unique<RecordingDirectory>(log);
        companions = std::make_unique<RecordingCompanions>(log, *core);
        MainWindowParts parts = recordingParts();
        // Display keys and the speed button as focusable buttons that take Space themselves.
        parts.controls = [](const QString&, const QString&, int, QWidget* parent, QString*) -> QWidget* {
            return new QPushButton(parent);
        };
        w = std::make_unique<frm_main>(*core, parts);
        // As the console wires them once the window is there.
        calls->control.window = w.get();
        calls->control.MainGeometry = [this]() -> std::optional<TwipsRect> { return w->MainGeometry(); };
        w->Form_Load();
    }
    void TearDown() override
    {
        w->Form_Unload();
        w.reset();
    }
    void offer(int ref)
    {
        w->callBar().addEntry(1, "A" + QByteArray::number(ref), "4711 - Caller", 0);
        calls->comm.state.AttendantState = 3;
    }
};

TEST_F(CallKeys, OneSpaceOnTheWindowAnswersOneOfTwoOfferedCalls)
{
    offer(17);
    offer(18);
    QTest::keyClick(w.get(), Qt::Key_Space);
    EXPECT_EQ(port.sent, (QList<QByteArray>{"7E 00 02 00 11"}));
    EXPECT_EQ(w->callBar().entryCount(1), 1);
    QTest::keyClick(w->Bar_Main().view(), Qt::Key_Space);
    EXPECT_EQ(port.sent, (QList<QByteArray>{"7E 00 02 00 11", "7E 00 02 00 12"}));
    EXPECT_EQ(w->callBar().entryCount(1), 0);
}

TEST_F(CallKeys, ACompanionWindowsKeyDownActsOnce)
{
    offer(5);
    offer(6);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(w->ForwardKeyDown(down, true));
    EXPECT_EQ(port.sent, (QList<QByteArray>{"7E 00 02 00 05"}));
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    EXPECT_TRUE(w->ForwardKeyDown(f2, false));
    EXPECT_EQ(port.sent.size(), 2);
    EXPECT_EQ(port.sent.value(1), "7E 00 02 00 06");
}

// A companion window passes on a held key's repeats as well: they are not
// key-downs, so the key answers one of two calls and releases once.
TEST_F(CallKeys, ACompanionWindowsHeldKeyActsOnce)
{
    offer(5);
    offer(6);
    const auto hold = [&](Qt::Key key) {
        for (const bool repeat : {false, true, true}) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
            w->ForwardKeyDown(down, true);
        }
    };
    hold(Qt::Key_F2);
    calls->comm.state.AttendantState = 4; // as the system reports the answered call
    hold(Qt::Key_F3);
    EXPECT_EQ(port.sent, (QList<QByteArray>{"7E 00 02 00 05", "7E 01 00"}));
}

// A held call-command sign is one command in the main window and in a
// companion window alike; a held digit goes on typing, as a held letter does.
TEST_F(CallKeys, AHeldSignIsOneCommandAndAHeldDigitTypesOn)
{
    calls->comm.state.AttendantState = 4;
    struct Hold {
        Qt::Key key;
        QString text;
        QList<QByteArray> sent;
    };
    const Hold holds[] = {
        {Qt::Key_Minus, QStringLiteral("-"), {"7E 01 00"}},
        {Qt::Key_Plus, QStringLiteral("+"), {"7E 0B 00"}},
        {Qt::Key_Comma, QStringLiteral(","), {"7E 02 00"}},
        {Qt::Key_Slash, QStringLiteral("/"), {"7E 0C 02 FF FF"}},
        {Qt::Key_4, QStringLiteral("4"), {"40 44", "40 44", "40 44"}},
    };
    for (const Hold& h : holds) {
        for (const bool companion : {false, true}) {
            SCOPED_TRACE(h.text.toStdString() + (companion ? " in a companion window" : " in the main window"));
            port.sent.clear();
            for (const bool repeat : {false, true, true}) {
                QKeyEvent down(QEvent::KeyPress, h.key, Qt::NoModifier, h.text, repeat);
                if (companion)
                    w->ForwardKeyDown(down, true);
                else
                    QApplication::sendEvent(w.get(), &down);
            }
            QKeyEvent up(QEvent::KeyRelease, h.key, Qt::NoModifier, h.text);
            if (!companion)
                QApplication::sendEvent(w.get(), &up);
            EXPECT_EQ(port.sent, h.sent);
        }
    }
}

// A held Space answers one of two offered calls in the main window, in a BLF
// page (which passes key-downs alone) and in the toolbar (key-downs and
// characters): its repeats are no Space of their own.
TEST_F(CallKeys, AHeldSpaceAnswersOneOfTwoOfferedCallsInEveryWindow)
{
    for (const int window : {0, 1, 2}) {
        SCOPED_TRACE(window);
        port.sent.clear();
        offer(5);
        offer(6);
        for (const bool repeat : {false, true, true}) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
            if (window == 0)
                QApplication::sendEvent(w.get(), &down);
            else
                w->ForwardKeyDown(down, window == 2);
        }
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        if (window == 0)
            QApplication::sendEvent(w.get(), &up);
        EXPECT_EQ(port.sent, (QList<QByteArray>{"7E 00 02 00 05"}));
        EXPECT_EQ(w->callBar().entryCount(1), 1);
        w->callBar().removeEntry(1, 1);
    }
}

TEST_F(CallKeys, DigitsSignsAndFunctionKeysOnTheWindow)
{
    calls->comm.state.AttendantState = 4;
    QTest::keyClick(w.get(), Qt::Key_4, Qt::NoModifier);
    QTest::keyClick(w.get(), Qt::Key_Minus, Qt::NoModifier);
    QTest::keyClick(w.get(), Qt::Key_F12, Qt::NoModifier);
    QTest::keyClick(w.get(), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(port.sent, (QList<QByteArray>{"40 44", "7E 01 00", "7E 02 00"})); // 4 in the console telephone's dial codes
}

TEST_F(CallKeys, AClickOnACallAnswersIt)
{
    offer(30);
    offer(31);
    QTreeWidget* view = w->Bar_Main().view();
    QTreeWidgetItem* second = view->topLevelItem(0)->child(1);
    ASSERT_NE(second, nullptr);
    const QRect r = view->visualItemRect(second);
    w->show();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(port.sent, (QList<QByteArray>{"7E 00 02 00 1F"}));
    EXPECT_EQ(w->callBar().entryCount(1), 1);
}

TEST_F(CallKeys, SpaceWithNoCallOpensTheDialDialogBelowTheWindowsTopLeft)
{
    QTest::keyClick(w.get(), Qt::Key_Space);
    ASSERT_EQ(calls->services.inputs.size(), 1u);
    EXPECT_EQ(calls->services.inputs[0].prompt, "T1022");
    EXPECT_GT(calls->services.inputs[0].top, 500 - 1);
    EXPECT_TRUE(port.sent.isEmpty());
}

// A keyboard's key reaches the native window first and then, as the same
// event, the focused control: typed there, each key acts exactly once.
TEST_F(CallKeys, KeysTypedOnTheNativeWindowActOnceWhicheverControlHasTheFocus)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QWidget* speed = w->findChild<QWidget*>("SpeedBt");
    ASSERT_NE(speed, nullptr);
    speed->show();
    const QList<QWidget*> targets = {w->Bar_Main().view(), w->roListBox1().view(),
                                     w->findChild<QWidget*>("KuvButtonMenu_1"), speed};
    int ref = 40;
    for (QWidget* target : targets) {
        ASSERT_NE(target, nullptr);
        SCOPED_TRACE(target->objectName().toStdString() + " " + target->metaObject()->className());
        target->setFocus();
        ASSERT_EQ(w->focusWidget(), target);
        port.sent.clear();
        offer(ref);
        offer(ref + 1);
        QTest::keyClick(w->windowHandle(), Qt::Key_Space);
        EXPECT_EQ(port.sent, (QList<QByteArray>{"7E 00 02 00 " + QByteArray::number(ref, 16).toUpper()}));
        EXPECT_EQ(w->callBar().entryCount(1), 1);
        calls->comm.state.AttendantState = 4;
        QTest::keyClick(w->windowHandle(), Qt::Key_7);
        QTest::keyClick(w->windowHandle(), Qt::Key_F3);
        EXPECT_EQ(port.sent.mid(1), (QList<QByteArray>{"40 47", "7E 01 00"}));
        w->callBar().removeEntry(1, 1);
        ref += 2;
    }
}

} // namespace
} // namespace pultora::testing
