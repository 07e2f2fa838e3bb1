#pragma once
// The sockets' Qt Network side lives in a module of its own (libPultoraNet.so
// in the program folder), opened on the first use of a socket: a console
// without a network link never loads Qt Network. The fronts (TcpSocket,
// UdpPort, TraceViewerClient) talk to it through these interfaces; the module
// reports back through the event interfaces. A backend is ended with
// dispose(), never deleted: it may be inside one of its own events.
#include <QByteArray>
#include <QString>

namespace pultora::net {

// Error codes the fronts give themselves, in the numbering of the socket
// errors the module reports.
enum ErrorCode {
    UnknownSocketError = -1,
    HostNotFoundError = 2,
    SocketAccessError = 3,
};

class TcpEvents {
public:
    virtual void tcpConnected() = 0;
    virtual void tcpDataArrival(qint64 bytesTotal) = 0;
    virtual void tcpDisconnected() = 0;
    // Not for the peer's close, which is tcpDisconnected().
    virtual void tcpError(int code, const QByteArray& description) = 0;
    virtual void tcpSendComplete() = 0;
protected:
    ~TcpEvents() = default;
};

class TcpBackend {
public:
    virtual void dispose() = 0;
    virtual int state() const = 0; // TcpSocket::State
    virtual void connectTo(const QByteArray& host, quint16 port) = 0;
    virtual qint64 write(const QByteArray& data) = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Received bytes held at most (0: no bound); the rest waits in the system's buffers.
    virtual void setReadBufferSize(qint64 bytes) = 0;
    virtual QByteArray read(qint64 maxLen) = 0; // all when maxLen < 0
    // A connected socket is closed after its pending bytes went out; one
    // still connecting is given up.
    virtual void close() = 0;
protected:
    ~TcpBackend() = default;
};

class UdpEvents {
public:
    // The sender's address as text, an IPv4-mapped address as IPv4.
    virtual void udpDataIn(const QByteArray& datagram, const QByteArray& sourceAddress, quint16 sourcePort) = 0;
    virtual void udpError(int code, const QByteArray& description) = 0;
protected:
    ~UdpEvents() = default;
};

class UdpBackend {
public:
    virtual void dispose() = 0;
    // An ephemeral port on every IPv4 address; on failure the code and text say why.
    virtual bool bind(int& code, QByteArray& description) = 0;
    virtual bool bound() const = 0;
    virtual quint16 localPort() const = 0;
    // The bytes sent, or -1 when host is not an address.
    virtual qint64 send(const QByteArray& datagram, const QByteArray& host, quint16 port) = 0;
protected:
    ~UdpBackend() = default;
};

// What the module's factory gives.
struct ModuleApi {
    TcpBackend* (*newTcp)(TcpEvents& events);
    UdpBackend* (*newUdp)(UdpEvents& events);
};

// Raised whenever the interfaces above change, so an older module is refused.
constexpr int kModuleVersion = 3;

// The module, opened on the first call from the program folder (the folder
// of the running program, then $PULTORA_BIN_DIR). Null when it cannot be
// opened; error then says why.
const ModuleApi* module(QByteArray* error = nullptr);

// Disposes of a backend when a front lets go of it.
struct Disposer {
    template <class Backend>
    void operator()(Backend* b) const
    {
        if (b)
            b->dispose();
    }
};

} // namespace pultora::net

// The module's one export.
extern "C" const pultora::net::ModuleApi* pultora_net_module(int version);
