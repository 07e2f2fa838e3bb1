/*
 * Brings the CTI link up in stages: a UDP service request goes to the gateway, its accept reply
 * names a TCP port, and on that connection the gateway's log-on id sets off the password request
 * and the log-on frame. All received TCP bytes pass through one splitter. Before the log-on,
 * frames are handled as they complete; afterwards a 30 ms timer takes at most one per tick and
 * emits the attendant payloads. loggedOn_ switches between these two readers and also decides
 * whether an ended connection is announced as lost. InitBrontalIP has to run first, because
 * answers count only while its request is open.
 */
#include "console/links/Modul_Brontal_IP.h"

#include "console/core/Conversions.h"
#include "platform/prompt/Prompter.h"
#include "console/links/IpLinkHost.h"
#include "console/protocol/LinkServices.h"
#include "console/protocol/OperatorView.h"
#include "platform/crypt/TaveronCrypt.h"
#include "platform/net/HostAddress.h"

namespace pultora {

namespace {
constexpr int kTextMode = 1;
constexpr int kHexMode = 0;

// An empty text fails too, so a blank user number is refused by the same test as "12a".
bool allDigits(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}
} // namespace

BrontalIpLink::BrontalIpLink(LinkServices& services, OperatorView* view, IpLinkHost& host, QObject* parent)
    : QObject(parent), services_(services), view_(view), host_(host)
{
    // Ten seconds for the gateway to answer the service request; JX_messageSelector stops the
    // timer.
    findPhone_.setInterval(10000);
    time1GetIP_.setInterval(30);
    ipAliveTimer_.setInterval(15000);
    frameIncomplete_.setInterval(kFrameCompleteMs);
    frameIncomplete_.setSingleShot(true);
    tcp_.setReadBufferSize(kSocketReadBuffer);
    connect(&findPhone_, &QTimer::timeout, this, &BrontalIpLink::findPhone_Timer);
    connect(&time1GetIP_, &QTimer::timeout, this, &BrontalIpLink::Time1GetIP_Timer);
    connect(&ipAliveTimer_, &QTimer::timeout, this, &BrontalIpLink::ipAliveTimer_Timer);
    connect(&frameIncomplete_, &QTimer::timeout, this, &BrontalIpLink::FrameIncomplete_Timer);
    connect(&udp_, &net::UdpPort::dataIn, this, &BrontalIpLink::UDPPort1_DataIn);
    connect(&udp_, &net::UdpPort::error, this, &BrontalIpLink::UDPPort1_Error);
    connect(&tcp_, &net::TcpSocket::dataArrival, this, [this](qint64) { Winsock1_DataArrival(); });
    connect(&tcp_, &net::TcpSocket::closed, this, &BrontalIpLink::Winsock1_Close);
    // Built here as well as in InitBrontalIP, so the fixed frames are usable before the link has
    // been started.
    frames_ = Init_CTI_Messages();
}

BrontalIpLink::~BrontalIpLink()
{
    // Members are destroyed after this body, the timers and the splitter before the sockets. A
    // signal raised while a socket goes down would otherwise reach handlers that use members
    // already destroyed.
    tcp_.disconnect(this);
    udp_.disconnect(this);
}

void BrontalIpLink::trace(const QByteArray& prefix, const QByteArray& text, int mode)
{
    services_.Trace_Out(prefix, text, mode);
}

void BrontalIpLink::status(const QByteArray& text)
{
    if (view_)
        view_->SetStatusB(text);
}

bool BrontalIpLink::Connected() const
{
    return tcp_.state() == net::TcpSocket::Connected;
}

// Unlike SendeWinsock this neither traces nor tests the connection; the caller does both.
void BrontalIpLink::SendData(const QByteArray& frame)
{
    tcp_.sendData(frame);
}

void BrontalIpLink::InitBrontalIP()
{
    const QByteArray address = services_.GetSetting(setting::Setup::ZOVR).trimmed();
    frames_ = Init_CTI_Messages();
    // The log-on frame is built only when the gateway asks for it, so the
    // digest is never kept around.
    if (address.isEmpty()) {
        host_.MsgBox("Error: IP Settings", Msg::OkOnly);
        return;
    }

    // A numeric address is used directly and only a name is looked up. The result is kept in the
    // text form that fromGateway compares with.
    gateway_ = net::NumericAddress(address);
    if (gateway_.isEmpty())
        gateway_ = net::ResolveIpv4(address);
    loggedOn_ = false;
    udp_.setRemoteHost(gateway_.isEmpty() ? address : gateway_);
    udp_.setRemotePort(kCtiServicePort);
    udp_.setActive(true);
    findPhone_.start();
    // Set before the datagram leaves, so that the answer finds the request open; UDPPort1_DataIn
    // drops everything else.
    servicePending_ = true;
    foreignAnswerRecorded_ = false;
    SendeUDP(Make_Service_Request());
}

// Refuses a number that is not all digits after trimming, an empty password and a missing
// constant. The empty result tells sendLogonWhenPasswordComes to send nothing.
QByteArray BrontalIpLink::Make_CTI_Logon_User_Send(const QByteArray& user, const QByteArray& password)
{
    const QByteArray number = user.trimmed();
    if (!allDigits(number) || password.isEmpty()) {
        trace("Kuv Error:", "CTI_LOGON_USER_SEND creation failed", kHexMode);
        return QByteArray();
    }
    const QByteArray constant = host_.AppConstant();
    if (constant.isEmpty()) {
        trace("Kuv Error:", "CTI_LOGON_USER_SEND creation failed", kHexMode);
        services_.Write_ErrorLog({"0: No application constant in kuvcrypt.ini", "Make_CTI_Logon_User_Send",
                                  QByteArray()});
        return QByteArray();
    }
    return Build_CTI_Logon_User_Send(number, encryptTaveronMD5(password, constant));
}

void BrontalIpLink::SendeUDP(const QByteArray& datagram)
{
    if (!udp_.active())
        return;
    udp_.send(datagram);
    trace(" Kuv TX 3: ", datagram, kHexMode);
}

// Does nothing unless the connection is up, so timers and fault handling may call it in any state.
void BrontalIpLink::SendeWinsock(const QByteArray& frame)
{
    if (tcp_.state() != net::TcpSocket::Connected)
        return;
    // The log-on frame is traced without its digest: header and user field only.
    const bool logon = CtiFrameId(frame) == CTI_LOGON_USER_SEND;
    // For a log-on frame, 12 header bytes and 40 user bytes are traced: the first 52 of its 92.
    trace(" Kuv TX 2: ", logon ? frame.left(kCtiHeaderSize + kLogonUserFieldSize) : frame, kHexMode);
    tcp_.sendData(frame);
}

// The sender is brought into the same text form before comparing, so two spellings of one address
// match. With an unknown gateway nothing matches.
bool BrontalIpLink::fromGateway(const QByteArray& address) const
{
    return !gateway_.isEmpty() && net::NumericAddress(address) == gateway_;
}

void BrontalIpLink::UDPPort1_DataIn(const QByteArray& datagram, const QByteArray& address, quint16 port)
{
    trace(" Kuv RX 3: ", datagram, kHexMode);
    // Only the configured gateway may answer, and only a request still open:
    // anyone else would be handed the user number and the password digest.
    if (!servicePending_ || !fromGateway(address)) {
        trace("Kuv UDP:", "datagram from " + address + " ignored", kTextMode);
        // While the link waits for its gateway, say once per start who answered
        // instead: a gateway behind another address is why the link stays down.
        if (servicePending_ && !foreignAnswerRecorded_) {
            foreignAnswerRecorded_ = true;
            services_.Write_ErrorLog({"0: Service answer from " + address + " ignored: the gateway is " + gateway_,
                                      "UDPPort1_DataIn", HexText(datagram)});
        }
        return;
    }
    JX_messageSelector(datagram, address, port);
}

void BrontalIpLink::JX_messageSelector(const QByteArray& datagram, const QByteArray& address, quint16)
{
    // Any datagram from the gateway ends the wait, a reject or one too short to read included, so
    // the "Error connecting phone" box does not follow it.
    findPhone_.stop();
    if (datagram.size() < 10)
        return;
    switch (quint8(datagram[9])) {
    case JX_SERVICE_ACCEPT: {
        trace("Kuv UDP:", "JX_SERVICE_ACCEPT", kTextMode);
        // The TCP port is the 16-bit value at bytes 12 and 13; a datagram ending before that gives
        // -1 and is dropped by the next test.
        const int port = CtiFrameWord(datagram, 12);
        // Only a closed socket may be connected, so a further accept cannot disturb a connection
        // that is up or being made.
        if (port < 0 || tcp_.state() != net::TcpSocket::Closed)
            return;
        // Everything left from an earlier connection goes before the new one starts: bytes held
        // would be read as the start of the new stream, and a splitter still passing over other
        // kinds would swallow the log-on frames. Clearing logonAsked_ makes a late password for
        // the old connection void.
        servicePending_ = false;
        logonAsked_ = 0;
        splitter_.clear();
        frameIncomplete_.stop();
        tcp_.connectTo(address, quint16(port));
        trace("Kuv UDP:", "port: " + QByteArray::number(port), kTextMode);
        break;
    }
    case JX_SERVICE_REJECT:
        trace("Kuv UDP:", "JX_SERVICE_REJECT", kTextMode);
        // servicePending_ stays set, so an accept that follows a reject is still acted on.
        status("SERVICE_REJECTED");
        break;
    case JX_AUTODISCOVER_REPLY:
        trace("Kuv UDP:", "JX_AUTODISCOVER_REPLY Not supported", kTextMode);
        break;
    default:
        break;
    }
}

void BrontalIpLink::UDPPort1_Error(int code, const QByteArray& description)
{
    trace("Kuv UDPError: ", " " + QByteArray::number(code) + " - " + description, kTextMode);
}

void BrontalIpLink::findPhone_Timer()
{
    // The timer repeats, so it is stopped before the modal box; a box left open could otherwise be
    // joined by a second one.
    findPhone_.stop();
    if (view_)
        view_->SetBusyPointer(false);
    host_.MsgBox("Error connecting phone", Msg::Critical);
}

void BrontalIpLink::Winsock1_DataArrival()
{
    readReceived();
}

void BrontalIpLink::readReceived()
{
    // Before the log-on every frame is handled as it completes, so this reads
    // all there is; afterwards it stops while the reader has enough to take.
    while (tcp_.state() == net::TcpSocket::Connected) {
        // The bound is 4 * (12 + 255) = 1068 bytes. With 1000 held and no frame begun, 68 more may
        // be read; room() allows more only to complete a begun frame or to run through one passed
        // over.
        const qsizetype room = splitter_.room(kHeldBytes);
        if (room <= 0)
            return;
        const QByteArray bytes = tcp_.getData(room);
        if (bytes.isEmpty())
            return;
        // This can end in linkFault, which closes the socket; the loop therefore tests the state
        // on every pass.
        TakeReceived(bytes);
    }
}

void BrontalIpLink::TakeReceived(const QByteArray& bytes)
{
    splitter_.append(bytes);
    // After the log-on the 30 ms reader takes the frames, one per tick.
    while (!loggedOn_) {
        // handleFrameBeforeLogOn may set loggedOn_ in mid-loop. Attendant frames that came in the
        // same read behind the log-on reply then stay in the splitter for Time1GetIP_Timer.
        QByteArray frame;
        const auto r = splitter_.next(&frame);
        if (r == CtiFrameSplitter::Result::Incomplete)
            break;
        if (r != CtiFrameSplitter::Result::Frame) {
            outOfStep(r, "Winsock1_DataArrival");
            // linkFault has already emptied the splitter and stopped the frame timer, so there is
            // no partial frame left to watch.
            return;
        }
        handleFrameBeforeLogOn(frame);
    }
    watchPartialFrame();
}

void BrontalIpLink::watchPartialFrame()
{
    // Started when the head frame became incomplete, not by later bytes of it:
    // a frame whose rest never comes would otherwise hold every later frame.
    if (!splitter_.partial())
        frameIncomplete_.stop();
    else if (!frameIncomplete_.isActive())
        frameIncomplete_.start();
}

void BrontalIpLink::FrameIncomplete_Timer()
{
    frameIncomplete_.stop();
    // Tested again because the handler can also be called directly, and the frame may be complete
    // or the connection gone by then.
    if (!splitter_.partial() || tcp_.state() != net::TcpSocket::Connected)
        return;
    linkFault("0: CTI frame not complete within " + QByteArray::number(kFrameCompleteMs / 1000) + " s: " +
                  QByteArray::number(splitter_.pending()) + " bytes received",
              "FrameIncomplete", HexText(splitter_.header()));
}

void BrontalIpLink::handleFrameBeforeLogOn(const QByteArray& frame)
{
    const int id = CtiFrameId(frame);
    trace("Kuv RX 2: ", frame, kHexMode);
    trace("Kuv TCP ", "MSGID : " + QByteArray::number(id), kTextMode);
    switch (id) {
    case CTI_LINK_CLOSE:
        status("CTI_LINK_CLOSE");
        trace("Kuv TCP:", quint8(frame[11]) == 0 ? "CTI_LINK_CLOSE CTI_ERR_OK" : "CTI_LINK_CLOSE CTI_ERR ELS",
              kTextMode);
        break;
    case CTI_LOGON_REGISER:
        trace("Kuv TCP:", "CTI_LOGON_REGISER" + QByteArray::number(id), kTextMode);
        break;
    case CTI_LOGON_ID: {
        trace("Kuv TCP:", "CTI_LOGON_ID ", kTextMode);
        // The ping goes out at once; the log-on frame follows only when the password arrives,
        // which may be much later.
        SendeWinsock(frames_.CtiFramePing);
        sendLogonWhenPasswordComes();
        break;
    }
    case CTI_LOGON_USER_SEND:
        trace("Kuv TCP:", "CTI_LOGON_USER_SEND ", kTextMode);
        break;
    case CTI_LOGON_USER_REPLY:
        handleLogonReply(frame);
        break;
    case CTI_PING:
        trace("Kuv TCP:", "CTI_PING ", kTextMode);
        SendeWinsock(frames_.CtiFrameRegister);
        // Before the log-on a ping is answered with the register frame, not with another ping.
        break;
    default: // attendant data before the log-on is dropped
        break;
    }
}

void BrontalIpLink::sendLogonWhenPasswordComes()
{
    // The keyring may ask the operator first; frames go on meanwhile, and the
    // answer may come after the connection it was asked for has gone.
    const quint64 ask = logonAsked_ = ++logonAsks_;
    host_.RequestPassword(this, [this, ask](const QByteArray& password) {
        if (ask != logonAsked_ || loggedOn_)
            return;
        // Used up before sending, so one ask leads to one log-on frame at most.
        logonAsked_ = 0;
        const QByteArray logon = Make_CTI_Logon_User_Send(services_.GetSetting(setting::Setup::UsedNumber), password);
        if (!logon.isEmpty())
            SendeWinsock(logon);
    });
}

void BrontalIpLink::handleLogonReply(const QByteArray& frame)
{
    switch (CtiFrameWord(frame, 12)) {
    case CTI_ERR_OK:
        // Set before the signal, so receivers of loggedOn() already see CtiLoggedOn() true; it
        // also ends the loop in TakeReceived.
        loggedOn_ = true;
        // From here only attendant data waits for the reader.
        splitter_.passOverOtherKinds();
        time1GetIP_.start();
        ipAliveTimer_.start();
        trace("Kuv TCP:", "CTI_LOGON_USER_REPLY OK", kTextMode);
        emit loggedOn();
        break;
    case CTI_ERR_MISC_LOGON_FAILED:
        trace("Kuv TCP:", "CTI_ERR_MISC_LOGON_FAILED", kTextMode);
        status("ERR_MISC_LOGON_FAILED");
        break;
    case CTI_ERR_MISC_LOGON_FAILED_USERNAME:
        trace("Kuv TCP:", "CTI_ERR_MISC_LOGON_FAILED_USERNAME", kTextMode);
        status("ERR_LOGON_FAILED_USERNAME");
        break;
    case CTI_ERR_MISC_LOGON_FAILED_PASSWORD:
        trace("Kuv TCP:", "CTI_ERR_MISC_LOGON_FAILED_PASSWORD", kTextMode);
        status("ERR_LOGON_FAILED_PASSWORD");
        break;
    // Other codes, and the -1 of a reply too short to hold one, change nothing: the link stays
    // connected but not logged on.
    default:
        break;
    }
}

void BrontalIpLink::Time1GetIP_Timer()
{
    if (!loggedOn_)
        return;
    QByteArray frame;
    const auto r = splitter_.next(&frame);
    if (r == CtiFrameSplitter::Result::BadPrefix || r == CtiFrameSplitter::Result::BadLength) {
        outOfStep(r, "Time1GetIP");
        return;
    }
    // The frame taken leaves room for the bytes that waited with the socket.
    readReceived();
    if (r != CtiFrameSplitter::Result::Frame)
        return;
    // Taking a frame can leave a begun one at the head. Its time starts here even if readReceived
    // found no new bytes.
    watchPartialFrame();
    // A ping of the gateway is not answered after the log-on.
    if (CtiFrameId(frame) != CTI_ATTENDANT_DATA || frame.size() <= kCtiHeaderSize)
        return;
    // The header is replaced by the marker: a 15-byte frame has 3 payload bytes and is emitted as
    // 4.
    const QByteArray payload = frame.mid(kCtiHeaderSize);
    trace(" Kuv RX 2: ", payload, kHexMode);
    emit attendantMessage(char(0xBD) + payload);
}

void BrontalIpLink::outOfStep(CtiFrameSplitter::Result result, const QByteArray& source)
{
    // Fetched first, because linkFault clears the splitter that holds it.
    const QByteArray header = splitter_.header();
    if (result == CtiFrameSplitter::Result::BadLength)
        linkFault("0: CTI attendant data of " + QByteArray::number(CtiFrameWord(header, 6)) +
                      " bytes: no message is that long",
                  source, HexText(header));
    else
        linkFault("0: CTI frame with a wrong prefix", source, HexText(header));
}

void BrontalIpLink::linkFault(const QByteArray& why, const QByteArray& source, const QByteArray& detail)
{
    services_.Write_ErrorLog({why, source, detail});
    frameIncomplete_.stop();
    status("CTI_LINK_CLOSE");
    // Sent before the close, since SendeWinsock drops frames once the socket is no longer
    // connected.
    SendeWinsock(frames_.CtiFrameClose);
    tcp_.close();
    splitter_.clear();
    // Winsock1_Close tests and clears the same flag. Should closing the socket raise its closed
    // signal, whichever runs first emits linkLost() and the other stays silent.
    if (loggedOn_) {
        loggedOn_ = false;
        emit linkLost();
    }
}

void BrontalIpLink::ipAliveTimer_Timer()
{
    // Needs no test of its own: without a connection SendeWinsock drops the ping.
    SendeWinsock(frames_.CtiFramePing);
}

void BrontalIpLink::Winsock1_Close()
{
    frameIncomplete_.stop();
    // A password still on its way belongs to the connection just ended and must not be sent on the
    // next.
    logonAsked_ = 0;
    if (!loggedOn_)
        return;
    loggedOn_ = false;
    status("CTI_LINK_CLOSE");
    emit linkLost();
}

void BrontalIpLink::CloseLink()
{
    // Closed first, so that an accept arriving late cannot open a connection while the link is
    // being taken down.
    servicePending_ = false;
    logonAsked_ = 0;
    frameIncomplete_.stop();
    if (tcp_.state() == net::TcpSocket::Connected) {
        SendeWinsock(frames_.CtiFrameClose);
        // Gives the close frame time to leave before the socket is closed.
        services_.Warte(0.3);
        tcp_.close();
    } else if (tcp_.state() != net::TcpSocket::Closed) {
        // A connection still being made would otherwise log on after the link ended.
        tcp_.close();
    }
    if (udp_.active())
        udp_.setActive(false);
}

} // namespace pultora
