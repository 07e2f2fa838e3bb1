/*
 * Runs the pair of connections to the console server and turns lines into actions. Mode 0 of
 * check_attendant_server opens the sending connection; its success opens the receiving one, and
 * only when that is up too is the indicator shown. Losing either closes the other and starts the
 * timer, whose ticks begin again with mode 0. Outgoing and incoming lines pass the same
 * ConsoleServerLine::parse, and carryOut hands accepted ones to the painter or the keypad
 * procedures.
 */
#include "console/server/ConsoleServerLink.h"

#include "console/core/Conversions.h"
#include "console/protocol/Comm.h"
#include "console/server/ConsoleServerLine.h"
#include "console/protocol/LinkServices.h"
#include "console/protocol/OperatorView.h"

#include <exception>

namespace pultora {

namespace {
constexpr int kForwardOff = 0;
constexpr int kForwardOn = 1;
constexpr int kFirstPort = 1;
constexpr int kLastPort = 65534; // the receiving connection needs the port + 1
} // namespace

// Only registers the link and wires the events; no connection is opened and the timer is not
// started until later calls do so.
ConsoleServerLink::ConsoleServerLink(Comm& comm, LineStatePainter Show_BLF_Status, QObject* parent)
    : QObject(parent), m_comm(comm), m_Show_BLF_Status(std::move(Show_BLF_Status))
{
    m_comm.server = this;
    m_timer.setInterval(ReconnectMs);
    connect(&m_timer, &QTimer::timeout, this, &ConsoleServerLink::IPPortTimer_Timer);
    connect(&m_out, &ConsoleServerPort::connected, this, &ConsoleServerLink::IPPort_out_Connected);
    connect(&m_out, &ConsoleServerPort::disconnected, this, &ConsoleServerLink::IPPort_out_Disconnected);
    connect(&m_in, &ConsoleServerPort::connected, this, &ConsoleServerLink::IPPort_In_Connected);
    connect(&m_in, &ConsoleServerPort::disconnected, this, &ConsoleServerLink::IPPort_In_Disconnected);
    connect(&m_in, &ConsoleServerPort::dataIn, this, &ConsoleServerLink::IPPort_In_DataIn);
}

ConsoleServerLink::~ConsoleServerLink()
{
    // Cleared only if it still points here, so that a link registered since is left in place.
    if (m_comm.server == this)
        m_comm.server = nullptr;
    // The two ports are destroyed after this body, so their signals are cut off first and cannot
    // reach a half-destroyed link.
    m_out.disconnect(this);
    m_in.disconnect(this);
}

void ConsoleServerLink::showIndicator(bool shown)
{
    if (m_comm.view)
        m_comm.view->SetLmPic(IndicatorIndex, shown);
}

void ConsoleServerLink::check_attendant_server(int mode)
{
    LinkServices& services = m_comm.services;
    QByteArray detail = ":";
    try {
        if (mode == 1) {
            if (m_in.Connected())
                m_in.Disconnect();
            m_in.EOL = "\n";
            // The receiving side copies the host and port the sending side really used, not the
            // settings, which may have changed meanwhile: sending on 3001 means receiving on 3002.
            m_in.RemoteHost = m_out.RemoteHost;
            m_in.RemotePort = m_out.RemotePort + 1;
            m_in.Connect();
            return;
        }
        const QByteArray host = services.GetSetting(setting::Sonstiges::PultoraServer).trimmed();
        const double port = Val(services.GetSetting(setting::Sonstiges::PultoraPort).trimmed());
        // From here on an error record names the configured host and port instead of a bare colon.
        detail = host + ":" + QByteArray::number(port, 'g', 15);
        if (host.isEmpty())
            return;
        if (m_out.Connected())
            m_out.Disconnect();
        if (Val(services.GetSetting(setting::Sonstiges::ServerActiv)) == 0) {
            // Closing from this side raises no event: without this the other
            // consoles' requests would go on being carried out, the indicator
            // still shown, until the server chose to close the other connection.
            m_in.Disconnect();
            showIndicator(false);
            return;
        }
        // Unlike the test above, this also drops an attempt that is still being made and so does
        // not yet count as connected.
        m_out.Disconnect();
        // A port outside the range would reach the socket layer as some other port.
        if (!(port >= kFirstPort && port <= kLastPort) || port != double(int(port)))
            throw LinkError::overflow();
        // Only a whole number from 1 to 65534 gets here: 3001.5 fails because int() makes it 3001.
        // The range is tested first because converting a double too large for int is undefined.
        m_out.RemoteHost = host;
        m_out.RemotePort = int(port);
        // The outcome arrives later in IPPort_out_Connected.
        m_out.Connect();
    } catch (const LinkError& e) {
        services.Write_ErrorLog({QByteArray::number(e.number()) + e.description(),
                                 "check_attendant_server", detail});
    }
}

void ConsoleServerLink::send_BLFInfo(const QByteArray& line)
{
    if (!m_out.Connected())
        return;
    std::optional<LinkError> fault;
    const ConsoleServerLine parsed = ConsoleServerLine::parse(line, &fault);
    // parse does not count an unknown prefix as an error, so it is refused here. A line feed needs
    // its own test because parse trims the "UE" fields and would accept one at their edges, while
    // the receiver would see the line end there.
    if (!fault && (parsed.kind == ConsoleServerLine::Kind::Other || line.contains('\n')))
        fault = LinkError{5, "Not a console-server line"};
    if (fault) {
        // The other consoles would drop it, or worse, read other numbers out of it.
        m_comm.services.Write_ErrorLog({QByteArray::number(fault->number()) + fault->description(),
                                        "Err_send_BLFInfo", HexText(line)});
        return;
    }
    // A failed send is recorded and the line is not kept for another try.
    if (!m_out.SetDataToSend(line + "\n"))
        m_comm.services.Write_ErrorLog({"10053Send failed", "Err_send_BLFInfo", QByteArray()});
}

void ConsoleServerLink::IPPort_out_Connected(int statusCode, const QByteArray& description)
{
    if (statusCode == 0) {
        // The timer must stop before anything else: its next tick would run mode 0, which closes
        // the sending connection just made.
        m_timer.stop();
        check_attendant_server(1);
        return;
    }
    // The timer is left as it is, so one already running tries again at its next tick.
    m_comm.services.Write_ErrorLog(
        {QByteArray::number(statusCode) + " " + description, "IPPort_Out", QByteArray()});
}

void ConsoleServerLink::IPPort_In_Connected(int statusCode, const QByteArray& description)
{
    if (statusCode == 0) {
        showIndicator(true);
        return;
    }
    m_comm.services.Write_ErrorLog(
        {QByteArray::number(statusCode) + " " + description, "IPPort_In", QByteArray()});
}

void ConsoleServerLink::IPPort_out_Disconnected()
{
    showIndicator(false);
    // Disconnect raises no event, so this handler and IPPort_In_Disconnected can each close the
    // other connection without calling one another in turn.
    m_in.Disconnect();
    m_timer.start();
}

void ConsoleServerLink::IPPort_In_Disconnected()
{
    showIndicator(false);
    m_out.Disconnect();
    m_timer.start();
}

void ConsoleServerLink::IPPortTimer_Timer()
{
    check_attendant_server(0);
}

void ConsoleServerLink::IPPort_In_DataIn(const QByteArray& text, bool endOfLine)
{
    // With a line feed set as EOL, the port reports a piece without its end only for an overlong
    // line, and only once per line; it is recorded, cut to MaxLineLength, and never parsed.
    if (!endOfLine) {
        m_comm.services.Write_ErrorLog({"6: Line longer than its fields", "IPPort_In_DataIn",
                                        HexText(text.left(ConsoleServerPort::MaxLineLength))});
        return;
    }
    // This runs as a slot, and Qt does not support exceptions leaving one, so they end here and
    // the next line can still be handled.
    try {
        carryOut(text);
    } catch (const std::exception&) {
        // A request that fails part-way has no one to report to.
    }
}

void ConsoleServerLink::carryOut(const QByteArray& line)
{
    std::optional<LinkError> fault;
    const ConsoleServerLine parsed = ConsoleServerLine::parse(line, &fault);
    if (fault) {
        m_comm.services.Write_ErrorLog({fault->text(), "IPPort_In_DataIn", HexText(line)});
        return;
    }
    switch (parsed.kind) {
    case ConsoleServerLine::Kind::LineState:
        // The narrowing loses nothing, as parse has let through only states 0 to 8 and 80.
        m_Show_BLF_Status(parsed.number, int16_t(parsed.state));
        break;
    case ConsoleServerLine::Kind::ForwardOn:
        m_comm.keypad.Umleitung_Tln_Direkt(parsed.number, kForwardOn, parsed.destination);
        break;
    case ConsoleServerLine::Kind::ForwardOff:
        m_comm.keypad.Umleitung_Tln_Direkt(parsed.number, kForwardOff, QByteArray());
        break;
    case ConsoleServerLine::Kind::DndOff:
        m_comm.keypad.DND_Aus_Tln_Direkt(parsed.number);
        break;
    // A line with an unknown prefix is ignored without a record.
    case ConsoleServerLine::Kind::Other:
        break;
    }
}

} // namespace pultora
