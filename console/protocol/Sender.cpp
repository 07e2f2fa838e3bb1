#include "console/protocol/Sender.h"

#include "console/core/Conversions.h"
#include "console/protocol/Codecs.h"
#include "console/protocol/ConsoleState.h"
#include "console/protocol/LinkError.h"
#include "console/protocol/LinkPorts.h"
#include "console/protocol/LinkServices.h"

namespace pultora {

namespace {
constexpr int kSerialLimit = 6;
constexpr int kIpCti = 6;
constexpr int kSoftphone = 7;
constexpr char kMarker = char(0xBD);
} // namespace

QByteArray Add_IP_Header(const QByteArray& message)
{
    if (message.size() > 255)
        throw LinkError::overflow();
    QByteArray frame("\x00\x1E\x00\x44\x00\x1F\x00", 7);
    frame.append(char(message.size()));
    frame.append(QByteArray("\x00\x16\x00\x00", 4));
    frame.append(message);
    return frame;
}

void Sender::Sende_Tarnel(const QByteArray& message)
{
    QByteArray error;
    try {
        const int type = m_state.InterfaceType;
        if (type < kSerialLimit) {
            QByteArray framed = message;
            if (!framed.startsWith(kMarker))
                framed.prepend(kMarker);
            if (framed.size() > INT16_MAX)
                throw LinkError::overflow();
            if (!m_ports.Kuvcts1)
                throw LinkError::objectNotSet();
            m_ports.Kuvcts1->SendMessage(framed, int16_t(framed.size()));
            m_services.Trace_Out(" Kuv TX 1: ", framed, 0);
        } else if (type == kSoftphone) {
            if (!m_ports.Sonavo)
                throw LinkError::objectNotSet();
            m_ports.Sonavo->SendAttendantData(String_to_Bytes(message), int32_t(message.size()));
            m_services.Trace_Out(" Kuv TX 4: ", message, 0);
        } else if (type == kIpCti) {
            const QByteArray frame = Add_IP_Header(message);
            if (!m_ports.Winsock1)
                throw LinkError::objectNotSet();
            // Before the TCP connection is up a message is simply not sent.
            if (!m_ports.Winsock1->Connected())
                return;
            m_ports.Winsock1->SendData(frame);
            m_services.Trace_Out(" Kuv TX 2: ", frame, 0);
        }
        return;
    } catch (const LinkError& e) {
        error = e.text();
    } catch (const std::exception& e) {
        error = "0: " + QByteArray(e.what());
    }
    m_services.Write_ErrorLog({error, "Sende_Tarnel", HexText(message)});
}

void Sender::Sende_Taste(int key, int mode)
{
    // A code that is no byte cannot be a key message: that step is skipped.
    if (key >= 0 && key <= 255)
        Sende_Tarnel(QByteArray(1, KeyType) + char(key));
    if (mode == 2 && key + 64 >= 0 && key + 64 <= 255)
        Sende_Tarnel(QByteArray(1, KeyType) + char(key + 64));
}

// Every character has a dial code, so a text without codes means the utility
// library could not be called (its binder has written the error record). The
// step is skipped: a bare 40 or 45 would reach the system as a key or a
// dialling without digits.
void Sender::Sende_Ziffern(const QByteArray& digits)
{
    for (const char c : digits) {
        const QByteArray code = m_services.MAKE_ENB_DIAL(QByteArray(1, c));
        if (!code.isEmpty())
            Sende_Tarnel(QByteArray(1, KeyType) + code);
    }
}

void Sender::Sende_Wahl(const QByteArray& number)
{
    if (number.isEmpty())
        return;
    const QByteArray codes = m_services.MAKE_ENB_DIAL(number);
    if (!codes.isEmpty())
        Sende_Tarnel(QByteArray(1, DialType) + codes);
}

void Sender::Sende_Wahl_Check(const QByteArray& number)
{
    if (number.isEmpty()) {
        m_services.Beep();
        return;
    }
    Sende_Wahl(number);
}

} // namespace pultora
