#pragma once
// The one way out to the telephone system: Sende_Tarnel puts a message on the
// running link, and the keypad primitives build key and dial messages on top.
// Messages are built without the 0xBD marker; the serial link gets it here.
#include <QByteArray>

namespace pultora {

class LinkServices;
struct ConsoleState;
struct LinkPorts;

// The message framed as the CTI_ATTENDANT_DATA frame of the IP CTI link:
// 00 1E 00 44 00 1F 00 L 00 16 00 00, then the message. Messages longer than
// 255 bytes do not fit the length byte: LinkError::overflow().
QByteArray Add_IP_Header(const QByteArray& message);

class Sender {
public:
    static constexpr char KeyType = 0x40;   // one key of the console telephone
    static constexpr char TextType = 0x43;  // one typed text character
    static constexpr char DialType = 0x45;  // digits dialled en bloc

    Sender(ConsoleState& state, LinkPorts& ports, LinkServices& services)
        : m_state(state), m_ports(ports), m_services(services) {}

    // Sends one message on the link of InterfaceType (below 6 serial, 6 IP CTI,
    // 7 softphone, else nothing). Every failure becomes an error record with the
    // source "Sende_Tarnel"; the caller is told nothing.
    void Sende_Tarnel(const QByteArray& message);

    // Key press 40 K; mode 2 also the release 40 K+64.
    void Sende_Taste(int key, int mode);
    // One key message 40 per character, its dial code.
    void Sende_Ziffern(const QByteArray& digits);
    // 45 and the dial codes of the whole number; nothing for an empty number.
    void Sende_Wahl(const QByteArray& number);
    // As Sende_Wahl, but an empty number beeps.
    void Sende_Wahl_Check(const QByteArray& number);

private:
    ConsoleState& m_state;
    LinkPorts& m_ports;
    LinkServices& m_services;
};

} // namespace pultora
