#pragma once
// Fakes for the attendant protocol tests: the link services (with a clock the
// test owns), a recording softphone/serial/TCP port, an operator view and a
// console-server sender. Everything the code does to the outside lands, in order, in one
// event list: sent messages as spaced hex ("40 12"), "pause 0.3", "beep",
// "server UA;4711", "input <prompt>".
#include "console/protocol/Comm.h"
#include "console/protocol/LinkPorts.h"
#include "console/protocol/LinkServices.h"
#include "console/protocol/OperatorView.h"
#include "console/protocol/ServerLineSender.h"
#include "tests/support/FakeLinkServices.h"
#include "tests/support/FakeOperatorView.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace pultora::test {

using testing::spacedHex;
// "7E 0B 00" -> the three bytes.
QByteArray bytes(const char* spacedHexText);

using testing::EventLog;
using FakeServices = testing::FakeLinkServices;

class RecordingSerial : public SerialCtiPort {
public:
    explicit RecordingSerial(EventLog& log) : m_log(log) {}
    int16_t SendMessage(const QByteArray& message, int16_t length) override;
    std::vector<int> lengths;

private:
    EventLog& m_log;
};

class RecordingTcp : public CtiTcpPort {
public:
    explicit RecordingTcp(EventLog& log) : m_log(log) {}
    bool connected = true;
    bool Connected() const override { return connected; }
    void SendData(const QByteArray& frame) override { m_log.add(spacedHex(frame)); }

private:
    EventLog& m_log;
};

class RecordingSoftphone : public SoftphonePort {
public:
    explicit RecordingSoftphone(EventLog& log) : m_log(log) {}
    bool fail = false;
    void SendAttendantData(const QByteArray& bytes, int32_t length) override;
    std::vector<int> lengths;

private:
    EventLog& m_log;
};

using FakeView = testing::FakeOperatorView;

class RecordingServer : public ServerLineSender {
public:
    explicit RecordingServer(EventLog& log) : m_log(log) {}
    void send_BLFInfo(const QByteArray& line) override { m_log.add("server " + line); }

private:
    EventLog& m_log;
};

// A console on the softphone link (messages recorded without marker or header).
struct LinkFixture {
    EventLog log;
    FakeServices services{log};
    RecordingSoftphone softphone{log};
    RecordingSerial serial{log};
    RecordingTcp tcp{log};
    FakeView view;
    RecordingServer server{log};
    Comm comm{services};

    LinkFixture()
    {
        comm.view = &view;
        comm.server = &server;
        comm.ports.Sonavo = &softphone;
        comm.ports.Kuvcts1 = &serial;
        comm.ports.Winsock1 = &tcp;
        comm.state.InterfaceType = 7;
    }
    QList<QByteArray> take()
    {
        QList<QByteArray> out = log.events;
        log.events.clear();
        return out;
    }
};

} // namespace pultora::test
