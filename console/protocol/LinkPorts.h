#pragma once
// The three links the sender can put a message on. Each link implements its
// port; the link start hands it to LinkPorts. Implementations may throw (any
// std::exception) when a send fails: the sender turns that into an error record.
#include <QByteArray>
#include <cstdint>

namespace pultora {

// The serial CTI control Kuvcts1.
class SerialCtiPort {
public:
    virtual ~SerialCtiPort() = default;
    // message begins with the 0xBD marker; length in bytes. The result is not used.
    virtual int16_t SendMessage(const QByteArray& message, int16_t length) = 0;
};

// The TCP connection Winsock1 of the IP CTI link.
class CtiTcpPort {
public:
    virtual ~CtiTcpPort() = default;
    // True in the connected state; nothing is sent otherwise.
    virtual bool Connected() const = 0;
    // One framed message (12-byte header and payload).
    virtual void SendData(const QByteArray& frame) = 0;
};

// The softphone object Sonavo.
class SoftphonePort {
public:
    virtual ~SoftphonePort() = default;
    // The message as a byte array, without marker; length in bytes.
    virtual void SendAttendantData(const QByteArray& bytes, int32_t length) = 0;
};

// The ports of the running console; null while a link does not exist.
struct LinkPorts {
    SerialCtiPort* Kuvcts1 = nullptr;
    CtiTcpPort* Winsock1 = nullptr;
    SoftphonePort* Sonavo = nullptr;
};

} // namespace pultora
