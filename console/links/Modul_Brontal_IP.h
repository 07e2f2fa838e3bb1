#pragma once
// The IP CTI link: the UDP service request to the gateway, the TCP connection
// it names, the log-on, the frame reader and the keep-alive ping.
#include <QByteArray>
#include <QObject>
#include <QTimer>

#include "console/links/IpCtiFrame.h"
#include "console/protocol/LinkPorts.h"
#include "platform/net/TcpSocket.h"
#include "platform/net/UdpPort.h"

namespace pultora {

class IpLinkHost;
class LinkServices;
class OperatorView;

class BrontalIpLink : public QObject, public CtiTcpPort {
    Q_OBJECT
public:
    // view may be null (no window yet): status texts and the pointer are then not shown.
    BrontalIpLink(LinkServices& services, OperatorView* view, IpLinkHost& host, QObject* parent = nullptr);
    ~BrontalIpLink() override;

    // The sender's way onto the TCP connection (it frames and traces).
    bool Connected() const override;
    void SendData(const QByteArray& frame) override;

    // Starts the link: service request to port 5100 of Setup/ZOVR.
    void InitBrontalIP();
    // The IP part of the link end: link-close frame, 0.3 s pause, close; UDP port off.
    void CloseLink();

    // The log-on frame for the user number and password, or empty when it
    // cannot be built (the reason is traced, never the password or digest).
    QByteArray Make_CTI_Logon_User_Send(const QByteArray& user, const QByteArray& password);
    void SendeUDP(const QByteArray& datagram);
    void SendeWinsock(const QByteArray& frame);
    void JX_messageSelector(const QByteArray& datagram, const QByteArray& address, quint16 port);

    bool CtiLoggedOn() const { return loggedOn_; }
    void SetCtiLoggedOn(bool on) { loggedOn_ = on; }
    bool ServiceRequestPending() const { return servicePending_; }
    const CtiFixedFrames& Frames() const { return frames_; }
    // Received bytes the link holds, not yet taken as frames.
    qsizetype PendingBytes() const { return splitter_.pending(); }

    // Event handlers and timer ticks, callable directly.
    void UDPPort1_DataIn(const QByteArray& datagram, const QByteArray& address, quint16 port);
    void UDPPort1_Error(int code, const QByteArray& description);
    void Winsock1_DataArrival();
    // Received TCP bytes: before the log-on each whole frame is handled at
    // once; afterwards the reader takes them.
    void TakeReceived(const QByteArray& bytes);
    void Winsock1_Close();
    void findPhone_Timer();
    void Time1GetIP_Timer();
    void ipAliveTimer_Timer();
    // A frame begun and not complete within kFrameCompleteMs: a link fault.
    void FrameIncomplete_Timer();

    // How long the rest of a begun frame may take; a gateway sends a frame in one go.
    static constexpr int kFrameCompleteMs = 5000;
    // The reader takes one message per tick: beyond a few messages held here and
    // a bounded read-ahead in the socket, received bytes stay with TCP, which
    // holds the gateway back. Frames of other kinds are passed over as they come.
    static constexpr qsizetype kHeldBytes = 4 * (kCtiHeaderSize + kCtiMaxAttendantPayload);
    static constexpr qsizetype kSocketReadBuffer = 64 * 1024;

    QTimer& findPhone() { return findPhone_; }
    QTimer& Time1GetIP() { return time1GetIP_; }
    QTimer& ipAliveTimer() { return ipAliveTimer_; }
    QTimer& FrameIncomplete() { return frameIncomplete_; }
    net::UdpPort& UDPPort1() { return udp_; }
    net::TcpSocket& Winsock1() { return tcp_; }

signals:
    // An attendant message of the system, 0xBD in front (for OnBrontalIpTarnel).
    void attendantMessage(const QByteArray& message);
    // The log-on reply OK: the set-up requests begin.
    void loggedOn();
    // The connection closed while logged on: the line-error flashing begins.
    void linkLost();

private:
    // Takes from the socket what the held frames leave room for.
    void readReceived();
    void handleFrameBeforeLogOn(const QByteArray& frame);
    void handleLogonReply(const QByteArray& frame);
    // Sends the log-on frame once the password has come, if this connection still waits for it.
    void sendLogonWhenPasswordComes();
    // The stream cannot go on: recorded, and the connection ends as if lost.
    void linkFault(const QByteArray& why, const QByteArray& source, const QByteArray& detail);
    void outOfStep(CtiFrameSplitter::Result result, const QByteArray& source);
    // Times the frame at the head of the received bytes while it is incomplete.
    void watchPartialFrame();
    void status(const QByteArray& text);
    void trace(const QByteArray& prefix, const QByteArray& text, int mode);
    bool fromGateway(const QByteArray& address) const;

    LinkServices& services_;
    OperatorView* view_;
    IpLinkHost& host_;
    net::UdpPort udp_;
    net::TcpSocket tcp_;
    QTimer findPhone_;
    QTimer time1GetIP_;
    QTimer ipAliveTimer_;
    QTimer frameIncomplete_;
    CtiFixedFrames frames_;
    CtiFrameSplitter splitter_;
    QByteArray gateway_; // the gateway's address as text (net::NumericAddress), empty when unknown
    bool loggedOn_ = false;
    bool servicePending_ = false;
    bool foreignAnswerRecorded_ = false;   // this start's record of a stranger's answer
    quint64 logonAsks_ = 0;                // the gateway's asks for the log-on so far
    quint64 logonAsked_ = 0;               // the one the password is awaited for; 0: none
};

} // namespace pultora
