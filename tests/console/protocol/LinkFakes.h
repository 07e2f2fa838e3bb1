#pragma once
// Fakes for the attendant protocol tests: core services with a clock the test
// owns, a recording softphone/serial/TCP port, an operator view and a console-
// server sender. Everything the code does to the outside lands, in order, in one
// event list: sent messages as spaced hex ("40 12"), "pause 0.3", "beep",
// "server UA;4711", "input <prompt>".
#include "console/protocol/Comm.h"
#include "console/protocol/LinkPorts.h"
#include "console/protocol/LinkServices.h"
#include "console/protocol/OperatorView.h"
#include "console/protocol/ServerLineSender.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace pultora::test {

QByteArray spacedHex(const QByteArray& bytes);
// "7E 0B 00" -> the three bytes.
QByteArray bytes(const char* spacedHexText);

struct EventLog {
    QList<QByteArray> events;
    void add(const QByteArray& e) { events.append(e); }
};

class FakeServices : public LinkServices {
public:
    explicit FakeServices(EventLog& log) : m_log(log) {}

    QMap<QByteArray, QByteArray> settings; // key "section\key", lower case
    QMap<QByteArray, QByteArray> portFile; // key "section\key", as written
    QMap<int, QByteArray> texts;           // language texts; absent -> "T<number>"
    bool traceActive = false;
    QList<QByteArray> trace;
    std::vector<ErrorRecord> errors;
    double clock = 0;                       // seconds the pauses advanced
    std::function<void()> onPause;          // runs inside every Warte/DoEvents
    std::deque<QByteArray> inputAnswers;    // answers of Show_Input, in order
    std::vector<InputRequest> inputs;
    int keyService = 18;
    int keyOK = 17;

    QByteArray setting(const QByteArray& section, const QByteArray& key) const;
    bool hasSetting(const QByteArray& section, const QByteArray& key) const;
    void put(const QByteArray& section, const QByteArray& key, const QByteArray& value);

    QByteArray GetSetting(const QByteArray& section, const QByteArray& key,
                          const QByteArray& def) const override;
    void SaveSetting(const QByteArray& section, const QByteArray& key,
                     const QByteArray& value) override;
    QByteArray ReadPortFile(const QByteArray& section, const QByteArray& key) const override;
    QByteArray lese_Sprache(int number) const override;
    bool TraceActive() const override { return traceActive; }
    void Trace_Out(const QByteArray& prefix, const QByteArray& text, int mode) override;
    void Write_ErrorLog(const ErrorRecord& record) override { errors.push_back(record); }
    void Warte(double seconds) override;
    void DoEvents() override;
    QByteArray Show_Input(const InputRequest& request) override;
    void Beep() override { m_log.add("beep"); }
    int KeyService() const override { return keyService; }
    int KeyOK() const override { return keyOK; }
    QByteArray MAKE_ENB_DIAL(const QByteArray& digits) override;
    void MAKE_WEG_ID(int16_t id, int16_t& high, int16_t& low) override;
    QByteArray CHANGE_TEL_FORMAT(const QByteArray& number, int mode) override;

private:
    EventLog& m_log;
};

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

class FakeView : public OperatorView {
public:
    std::array<int, 10> pics{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // -1 never set
    QList<QByteArray> status;
    QList<bool> pointer;
    QMap<QByteArray, QByteArray> menuCaptions;
    QByteArray title = "Pultora 2.0";
    std::optional<TwipsRect> toolbar;

    void SetStatusB(const QByteArray& text) override { status.append(text); }
    void SetLmPic(int index, bool visible) override { pics.at(size_t(index)) = visible ? 1 : 0; }
    void SetBusyPointer(bool busy) override { pointer.append(busy); }
    QByteArray MainTitle() const override { return title; }
    void SetMenuCaption(const QByteArray& key, const QByteArray& caption) override
    {
        menuCaptions[key] = caption;
    }
    std::optional<TwipsRect> ToolbarGeometry() const override { return toolbar; }
};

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
