#pragma once
// The one way in for every attendant message of the telephone system. Each
// link calls its own entry point:
//   IP CTI link     OnBrontalIpTarnel(message)          marker 0xBD in front (the
//                                                      frame reader puts it there and traces)
//   serial control  Kuvcts1_MessageReceived(v, message) marker in front; traced here
//   softphone       Sonavo_DataReceived(bytes, v)       no marker; put in front and traced here
// or, for a LinkWindowHost, OnLinkMessage(kind, message) with the same shapes.
// The dispatch shows display texts and hands every other message to its
// handler; it stops the set-up requests and starts the end of set-up.
#include "console/links/LinkWindowHost.h"

#include <QByteArray>

namespace pultora {

class CallMessages;
class Comm;
class PortMessages;
struct IntakeHooks;

class Dispatch {
public:
    static constexpr int IpFinishIntervalMs = 3000;

    Dispatch(Comm& comm, IntakeHooks& hooks, CallMessages& calls, PortMessages& ports)
        : m_comm(comm), m_hooks(hooks), m_calls(calls), m_ports(ports) {}

    void OnBrontalIpTarnel(const QByteArray& message);
    void Kuvcts1_MessageReceived(int value, const QByteArray& message);
    void Sonavo_DataReceived(const QByteArray& data, int value);
    void OnLinkMessage(LinkKind link, const QByteArray& message);

    // 2 at start; 7 once a display text came with a line code above 2.
    int DisplayType = 2;

    // The display line (0 or 1) of a line code on a link; other values are not shown.
    static int DisplayLine(LinkKind link, int lineCode);

private:
    void dispatch(LinkKind link, const QByteArray& message);
    void displayText(LinkKind link, const QByteArray& message);
    void clearLine(LinkKind link, const QByteArray& message);
    void attendantFunction(LinkKind link, const QByteArray& message);
    void stopSetupRequests();

    Comm& m_comm;
    IntakeHooks& m_hooks;
    CallMessages& m_calls;
    PortMessages& m_ports;
};

} // namespace pultora
