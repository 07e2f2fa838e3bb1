/*
 * Brings the messages of three links to one shape, marker at position 1 and type at position 2,
 * and routes them by type. Display texts and line clears go to the window from here; type 7E goes
 * on by the sub-id at position 3 to the call, port or feature handlers. The link kind travels
 * along the whole route, because line codes, set-up timers and the error source differ by link.
 * One guard encloses the route, so an error that reaches it drops only the message at hand.
 */
#include "console/intake/Dispatch.h"

#include "console/core/ConsoleWindow.h"
#include "console/intake/CallMessages.h"
#include "console/protocol/Codecs.h"
#include "console/protocol/Comm.h"
#include "console/intake/FileText.h"
#include "console/intake/HandlerGuard.h"
#include "console/intake/IntakeHooks.h"
#include "console/protocol/MessageFields.h"
#include "console/intake/PortMessages.h"
#include "console/intake/SetupTimers.h"

namespace pultora {

namespace {
constexpr char kMarker = '\xBD';
constexpr int kTextFirst = 6;
constexpr int kTextBytes = 25; // bytes 6 to 30

const char* errorSource(LinkKind link)
{
    // IpCti leaves the switch for the last return, so every path, even a value outside the
    // enumeration, gives a source name.
    switch (link) {
    case LinkKind::Serial: return "OnCTSMessage";
    case LinkKind::Softphone: return "OnDatagram";
    case LinkKind::IpCti: break;
    }
    return "OnBrontalIpTarnel";
}
} // namespace

void Dispatch::OnBrontalIpTarnel(const QByteArray& message)
{
    dispatch(LinkKind::IpCti, message);
}

void Dispatch::Kuvcts1_MessageReceived(int /*value*/, const QByteArray& message)
{
    if (m_comm.services.TraceActive())
        m_comm.services.Trace_Out(" Kuv RX 1: ", message, 0);
    dispatch(LinkKind::Serial, message);
}

void Dispatch::Sonavo_DataReceived(const QByteArray& data, int /*value*/)
{
    // The marker goes in before the trace and the dispatch because positions are counted with it:
    // the first byte of data becomes the type at position 2.
    const QByteArray message = kMarker + data;
    if (m_comm.services.TraceActive())
        m_comm.services.Trace_Out(" Kuv RX 4: ", message, 0);
    dispatch(LinkKind::Softphone, message);
}

void Dispatch::OnLinkMessage(LinkKind link, const QByteArray& message)
{
    // Goes through the entry points, not straight to dispatch, so that the trace and the
    // softphone's marker are not skipped.
    switch (link) {
    case LinkKind::IpCti: OnBrontalIpTarnel(message); break;
    case LinkKind::Serial: Kuvcts1_MessageReceived(0, message); break;
    case LinkKind::Softphone: Sonavo_DataReceived(message, 0); break;
    }
}

int Dispatch::DisplayLine(LinkKind link, int lineCode)
{
    if (link == LinkKind::IpCti) {
        if (lineCode == 2)
            return 0;
        if (lineCode == 3)
            return 1;
    } else {
        if (lineCode == 6)
            return 0;
        if (lineCode == 7)
            return 1;
    }
    return lineCode;
}

void Dispatch::stopSetupRequests()
{
    if (m_hooks.timers)
        m_hooks.timers->StopSetupRequests();
}

void Dispatch::dispatch(LinkKind link, const QByteArray& message)
{
    // The parsers record their own errors; what escapes them, and a message too
    // short for its type, ends here with one record and the message dropped.
    runHandler(m_comm.services, errorSource(link), message, [&] {
        const MessageFields m(message);
        switch (m.b(2)) {
        case 0x43: displayText(link, message); break;
        case 0x44:
            if (m_hooks.window) {
                m_hooks.window->setDisplayLine(0, QByteArray());
                m_hooks.window->setDisplayLine(1, QByteArray());
            }
            break;
        case 0x45: clearLine(link, message); break;
        case 0x7E: attendantFunction(link, message); break;
        default: break;
        }
    });
}

void Dispatch::displayText(LinkKind link, const QByteArray& message)
{
    const MessageFields m(message);
    const int code = m.b(3);
    // Set before the line is checked, so a text with code 9, which is shown on no line, counts
    // too. Nothing here sets it back.
    if (code > 2)
        DisplayType = 7;
    const int line = DisplayLine(link, code);
    const int column = m.b(4);
    // The value is not used; the read makes a message that ends before position 5 fail here,
    // before the window is touched.
    m.b(5);
    QByteArray text = TrimBlanks(Convert_Umlaute(m.mid(kTextFirst, kTextBytes)));
    if ((line != 0 && line != 1) || !m_hooks.window)
        return;
    // Keeps the first characters of the line up to the column and replaces all after them: column
    // 5 on "Hello world" with the text "Bob" gives "HelloBob". A line shorter than the column is
    // kept whole and not padded.
    if (column > 0)
        text = m_hooks.window->displayLine(line).left(column) + text;
    m_hooks.window->setDisplayLine(line, text);
}

void Dispatch::clearLine(LinkKind link, const QByteArray& message)
{
    const MessageFields m(message);
    const int line = DisplayLine(link, m.b(3));
    m.b(4);
    m.b(5);
    if ((line == 0 || line == 1) && m_hooks.window)
        m_hooks.window->setDisplayLine(line, QByteArray());
}

void Dispatch::attendantFunction(LinkKind link, const QByteArray& message)
{
    // Runs before the sub-id is read, so on the serial link even a 7E message with an unknown
    // sub-id ends the set-up requests.
    if (link == LinkKind::Serial)
        stopSetupRequests();
    const MessageFields m(message);
    FeatureMessages& features = m_comm.features;
    switch (m.b(3)) {
    case 0x00: m_calls.Make_Setup(message); break;
    case 0x01: m_calls.Make_Disconnect(message); break;
    case 0x02: m_calls.Make_Alert(message); break;
    case 0x03: m_calls.Make_Connect(message); break;
    case 0x06: m_calls.Make_ChangeCon(message); break;
    case 0x07: features.Make_Lm_07(message); break;
    case 0x09: m_ports.Make_Led_Old(message); break;
    case 0x0A: m_calls.Make_Hold_Msg(message); break;
    case 0x0B: m_calls.Make_Park_MSG(message); break;
    case 0x0D:
        // Stopped on every link, and ahead of the parser, so that an error in the feature data
        // cannot keep the requests running.
        stopSetupRequests();
        features.Make_Feature_Data(message);
        break;
    case 0x0E: m_ports.Make_Portlist(message); break;
    case 0x0F: features.Make_Feature_list(message); break;
    case 0x10: features.Make_GroupList(message); break;
    case 0x11: features.Make_Lm_17(message); break;
    case 0x14: features.Make_Lm_20(message); break;
    case 0x15:
        if (m_hooks.timers) {
            // IP CTI passes 3000 ms for the end of set-up and stops the requests here; the other
            // links pass 0. Serial requests were already stopped at the top.
            if (link == LinkKind::IpCti) {
                m_hooks.timers->StartFinish(IpFinishIntervalMs);
                m_hooks.timers->StopSetupRequests();
            } else {
                m_hooks.timers->StartFinish(0);
            }
        }
        break;
    case 0x16: features.Make_Lm_22(message); break;
    case 0x17: features.Make_Lm_Feature(message); break;
    case 0x1C: m_ports.Make_Led_NET(message); break;
    case 0x1F: m_ports.Make_Led_Neu(message); break;
    case 0x2E: m_calls.Make_Attendant_Ack(message); break;
    default: break; // 04, 05, 08, 12, 13 and the unknown ones
    }
}

} // namespace pultora
