/*
 * Drives a serial control over one end of a pseudo-terminal pair while the test plays the peer on
 * the other. On the line a frame is the byte BD, a two-byte length with the high byte first, and
 * the payload; SendMessage and MessageReceived carry messages without the length. Input is handled
 * in the Qt event loop, so a test writes to the pty, waits for a condition and then compares the
 * collected messages and states. The port map tests need no line and check how an index becomes a
 * device path.
 */
#include "platform/serial/Kuvcts.h"
#include "tests/sim/serial/PtyPair.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include "tests/support/WaitFor.h"

using namespace pultora;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Processes events until the condition holds; false after two seconds.

struct Line : ::testing::Test {
    // Members are destroyed in reverse order, so the control goes first while the link's folder
    // and the pty still exist. Keep control below them.
    sim::PtyPair pty;
    // The control opens the line through a link of its own: the port's lock
    // file is named after the path, and a pty number that another test just
    // gave back may still have its lock for a moment.
    QTemporaryDir dir;
    QString device;
    std::unique_ptr<Kuvcts> control;
    QList<QByteArray> received;
    QList<short> states;

    // Index 0 leads to the pty through the link, index 1 to a path that does not exist. Both
    // lambdas run within the signal, so received and states keep the order of the reports.
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        SerialPortMap map;
        device = dir.filePath("ttyLine");
        ASSERT_TRUE(QFile::link(pty.slavePath(), device));
        map.setDevice(0, device);
        map.setDevice(1, QStringLiteral("/dev/pultora-no-such-device"));
        control = std::make_unique<Kuvcts>(map);
        QObject::connect(control.get(), &CtsControl::MessageReceived,
                         [this](int, const QByteArray& m) { received.append(m); });
        QObject::connect(control.get(), &CtsControl::PortStateChanged,
                         [this](short s) { states.append(s); });
    }

    // Index and speed are set before opening. A failed ASSERT leaves only this helper; the test
    // itself goes on.
    void open()
    {
        control->setCommPort(0);
        control->setSpeed(19200);
        control->setPortOpen(true);
        ASSERT_TRUE(control->PortOpen()) << control->lastOpenError().toStdString();
    }

    // Collects bytes until atLeast are there or the wait runs out. The result can be shorter or
    // longer than asked, so callers compare the whole of it.
    QByteArray peerReads(int atLeast)
    {
        QByteArray got;
        waitFor([&] { got += pty.readNow(); return got.size() >= atLeast; });
        return got;
    }
};

}  // namespace

TEST_F(Line, OpensThePortOfTheIndexAndReportsState)
{
    open();
    EXPECT_EQ(states, QList<short>{1});
    control->setPortOpen(false);
    EXPECT_FALSE(control->PortOpen());
    EXPECT_EQ(states, (QList<short>{1, 0}));
}

TEST_F(Line, MissingDeviceStaysClosedWithAReason)
{
    control->setCommPort(1);
    control->setPortOpen(true);
    EXPECT_FALSE(control->PortOpen());
    EXPECT_TRUE(states.isEmpty());
    EXPECT_TRUE(control->lastOpenError().contains("pultora-no-such-device"));
}

// The length argument counts the BD marker where there is one: bd7e05020101 with 6 leaves five
// payload bytes, so 00 05 goes on the wire.
TEST_F(Line, SendsMessagesFramedByteForByte)
{
    open();
    struct Case {
        const char* message;
        short length;
        const char* wire;   // empty: refused, nothing on the line
        short result;
    };
    const Case cases[] = {
        {"bd7e05020101", 6, "bd00057e05020101", 0},
        {"bd43060000bd41", 7, "bd000643060000bd41", 0},      // BD inside the payload
        {"bd4011", 3, "bd00024011", 0},
        {"7e0601", 3, "bd00037e0601", 0},                    // no marker: framed the same
        {"bd7e0601ffff", 4, "bd00037e0601", 0},              // length counts what goes
        {"bdf1", 2, "", -1},                                  // would read as a control frame
        {"bd", 1, "", -1},                                    // nothing to send
    };
    for (const Case& c : cases) {
        QByteArray message = hex(c.message);
        EXPECT_EQ(control->SendMessage(message, c.length), c.result) << c.message;
        const QByteArray expected = hex(c.wire);
        // After a refusal there is nothing to wait for, so pending events run once and the line
        // must still be empty.
        if (expected.isEmpty()) {
            QCoreApplication::processEvents();
            EXPECT_TRUE(pty.readNow().isEmpty()) << c.message;
        } else {
            EXPECT_EQ(peerReads(expected.size()), expected) << c.message;
        }
    }
}

TEST_F(Line, ClosedPortSendsNothing)
{
    QByteArray message = hex("bd7e0601");
    EXPECT_EQ(control->SendMessage(message, 4), -1);
}

TEST_F(Line, ReceivesSplitMergedAndGarbledInputInOrder)
{
    open();
    // The second frame announces four payload bytes but brings three; they have to be kept until
    // the 41 arrives in another write.
    ASSERT_TRUE(pty.write(hex("bd000144bd0004430600")));   // one whole, one begun
    ASSERT_TRUE(waitFor([&] { return received.size() == 1; }));
    ASSERT_TRUE(pty.write(hex("41")));
    // bd0000 announces no payload and bd05ff announces 1535 bytes. Were that length believed, the
    // frames behind it would be swallowed as payload.
    ASSERT_TRUE(pty.write(hex("1122bd0000bd05ff")));        // garbage, false markers
    ASSERT_TRUE(pty.write(hex("bd00037e15bd")));           // BD inside the payload
    ASSERT_TRUE(pty.write(hex("00bd00")));                  // a stray byte, a frame begun
    ASSERT_TRUE(pty.write(hex("0144")));
    ASSERT_TRUE(waitFor([&] { return received.size() >= 4; }));
    // One more turn lets a surplus message show before the exact comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(received, (QList<QByteArray>{hex("bd44"), hex("bd43060041"), hex("bd7e15bd"), hex("bd44")}));
}

TEST_F(Line, StalledFrameIsDroppedAndTheLineResynchronises)
{
    open();
    ASSERT_TRUE(pty.write(hex("bd00107e00")));   // announces 16 bytes, sends 2
    ASSERT_TRUE(waitFor([&] { return pty.readNow().isEmpty(); }));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Called directly instead of waiting for a timer. Without the drop, the next four bytes would
    // count as payload, 2 + 4 = 6 of 16, and no message would come.
    control->onStallTimeout();
    ASSERT_TRUE(pty.write(hex("bd000144")));
    ASSERT_TRUE(waitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<QByteArray>{hex("bd44")});
}

// StartApi2 sends F0 and the answer F1 raises state 2; F2 and F3 then report DSR lost and back
// while the port stays open.
TEST_F(Line, AttendantModeAndDsrByControlFrames)
{
    open();
    QSignalSpy lost(control.get(), &CtsControl::DsrLost);
    QSignalSpy back(control.get(), &CtsControl::DsrBack);
    control->StartApi2();
    EXPECT_EQ(peerReads(4), hex("bd0001f0"));
    ASSERT_TRUE(pty.write(hex("bd0001f1")));
    ASSERT_TRUE(waitFor([&] { return states.size() == 2; }));
    EXPECT_EQ(states, (QList<short>{1, 2}));
    ASSERT_TRUE(pty.write(hex("bd0001f2")));
    ASSERT_TRUE(waitFor([&] { return lost.size() == 1; }));
    ASSERT_TRUE(pty.write(hex("bd0001f3")));
    ASSERT_TRUE(waitFor([&] { return back.size() == 1; }));
    EXPECT_TRUE(control->PortOpen());
    EXPECT_TRUE(received.isEmpty());   // control frames never reach the dispatch
}

TEST_F(Line, PeerGoingAwayClosesThePortOnceAndReportsDsrLost)
{
    open();
    QSignalSpy lost(control.get(), &CtsControl::DsrLost);
    pty.close();
    ASSERT_TRUE(waitFor([&] { return !control->PortOpen(); }));
    // Further turns give a repeated close or a second DsrLost the chance to show before the counts
    // are checked.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(states, (QList<short>{1, 0}));
    EXPECT_EQ(lost.size(), 1);
    QFile::remove(device);         // the device is gone with its far end
    control->setPortOpen(true);
    EXPECT_FALSE(control->PortOpen());
}

TEST_F(Line, HandlerWaitingInsideKeepsTheLineOrder)
{
    open();
    bool nested = false;
    // Connected after the fixture's handler, so bd01 is already in received when this runs. It
    // waits inside the delivery of bd01, and the nested event loop must hand out bd02, sent
    // earlier, before bd03.
    QObject::connect(control.get(), &CtsControl::MessageReceived, [&](int, const QByteArray& m) {
        if (m == hex("bd01") && !nested) {
            nested = true;
            pty.write(hex("bd000103"));
            waitFor([&] { return received.size() >= 3; });   // a pause with event processing
        }
    });
    ASSERT_TRUE(pty.write(hex("bd000101bd000102")));
    ASSERT_TRUE(waitFor([&] { return received.size() == 3; }));
    EXPECT_EQ(received, (QList<QByteArray>{hex("bd01"), hex("bd02"), hex("bd03")}));
}

TEST(SerialPortMap, DefaultsAndOverridesFromThePlatformFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("platform.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Entries count only under [serialports], and blanks around key and value are dropped. An
    // index without an entry falls back to /dev/ttyS plus its number.
    file.write("[Other]\n0=/dev/wrong\n[serialports]\n; adapters\n 0 = /dev/ttyUSB0 \n3=/dev/pts/7\nx=/dev/bad\n");
    file.close();
    const SerialPortMap map = SerialPortMap::fromFile(path);
    EXPECT_EQ(map.device(0), "/dev/ttyUSB0");
    EXPECT_EQ(map.device(1), "/dev/ttyS1");
    EXPECT_EQ(map.device(3), "/dev/pts/7");
    EXPECT_EQ(map.device(5), "/dev/ttyS5");
    EXPECT_EQ(map.device(8), "/dev/ttyS8");
    EXPECT_TRUE(map.device(-1).isEmpty());
    EXPECT_EQ(SerialPortMap::fromFile(dir.filePath("missing.ini")).device(2), "/dev/ttyS2");
}

TEST(SerialPortMap, PlatformFileFollowsXdgConfigHome)
{
    QTemporaryDir dir;
    // A null value means the variable was not set, which differs from set but empty. The old state
    // is put back because the whole process shares the environment.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    EXPECT_EQ(SerialPortMap::platformFile(), dir.path() + "/Pultora/platform.ini");
    if (old.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", old);
}

// No event loop is run between sending and closing, so the message must not depend on a later turn
// to get out.
TEST_F(Line, MessageSentRightBeforeTheCloseStillGoesOut)
{
    open();
    QByteArray end = hex("bd7e0601");
    control->SendMessage(end, 4);
    control->setPortOpen(false);
    EXPECT_EQ(peerReads(6), hex("bd00037e0601"));
}
