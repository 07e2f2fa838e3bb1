#pragma once
// The console's link to the console server: a sending connection on the
// configured port and a receiving one on the port + 1. Line states of this
// console's extensions and forwarding and do-not-disturb requests for
// extensions of other systems go out; the other consoles' lines come in and
// are painted on the BLF keys (and recorded in NetState.idx) or carried out
// when the extension is in this console's port table. After either connection
// is lost, both are reopened every 2 s until the sending one is up again.
//
// Settings (section Sonstiges): PultoraServer (host; empty = no link),
// PultoraPort (sending port, default 3001), ServerActiv (not 0 = in use).
#include "console/server/ConsoleServerPort.h"
#include "console/protocol/ServerLineSender.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace pultora {

class Comm;

class ConsoleServerLink : public QObject, public ServerLineSender {
    Q_OBJECT
public:
    static constexpr int ReconnectMs = 2000;
    static constexpr int IndicatorIndex = 6; // Lm_Pic(6)

    // Paints a line state reported by another console on every BLF key and the
    // speed button and records it in NetState.idx (Show_BLF_Status with record 1).
    using LineStatePainter = std::function<void(const QByteArray& number, int16_t state)>;

    // comm: the services, the keypad procedures that carry out requests and the
    // view whose indicator shows the link. Sets itself as comm.server.
    ConsoleServerLink(Comm& comm, LineStatePainter Show_BLF_Status, QObject* parent = nullptr);
    ~ConsoleServerLink() override;

    // Mode 1 opens the receiving connection; any other mode the sending one.
    void check_attendant_server(int mode);
    // One line without its line feed; dropped while the sending connection is down.
    void send_BLFInfo(const QByteArray& line) override;

    // The events of the two connections and the timer, callable directly.
    void IPPort_out_Connected(int statusCode, const QByteArray& description);
    void IPPort_out_Disconnected();
    void IPPort_In_Connected(int statusCode, const QByteArray& description);
    void IPPort_In_Disconnected();
    void IPPort_In_DataIn(const QByteArray& text, bool endOfLine);
    void IPPortTimer_Timer();

    ConsoleServerPort& IPPort_out() { return m_out; }
    ConsoleServerPort& IPPort_In() { return m_in; }
    QTimer& IPPortTimer() { return m_timer; }

private:
    void showIndicator(bool shown);
    void carryOut(const QByteArray& line);

    Comm& m_comm;
    LineStatePainter m_Show_BLF_Status;
    ConsoleServerPort m_out;
    ConsoleServerPort m_in;
    QTimer m_timer;
};

} // namespace pultora
