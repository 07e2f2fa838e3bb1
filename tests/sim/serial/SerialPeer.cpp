/*
 * Answers the console from the master side of a pseudo-terminal. A notifier wakes onReadable,
 * which drains the waiting bytes, keeps a raw copy and lets the deframer yield complete bodies.
 * Control bodies are dealt with on the spot; others are stored, signalled and passed to the system
 * function, if one is set, whose answers are framed and written back.
 */
#include "tests/sim/serial/SerialPeer.h"

#include <QSocketNotifier>

namespace pultora::sim {

SerialPeer::SerialPeer(QObject* parent) : QObject(parent)
{
    if (!pty_.ok())
        return;
    notifier_ = std::make_unique<QSocketNotifier>(pty_.masterFd(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SerialPeer::onReadable);
}

SerialPeer::~SerialPeer() = default;

void SerialPeer::sendMessage(const QByteArray& message)
{
    sendMessages({message});
}

void SerialPeer::sendMessages(const QList<QByteArray>& list)
{
    QByteArray out;
    for (const QByteArray& m : list)
        out += simFrame(m);
    pty_.write(out);
}

void SerialPeer::sendRaw(const QByteArray& bytes) { pty_.write(bytes); }
void SerialPeer::sendDsrLost() { pty_.write(QByteArray::fromHex("bd0001f2")); }
void SerialPeer::sendDsrBack() { pty_.write(QByteArray::fromHex("bd0001f3")); }

void SerialPeer::goAway()
{
    // The notifier goes before its descriptor is closed, as it must not watch a closed or reused
    // number.
    notifier_.reset();
    pty_.close();
}

void SerialPeer::onReadable()
{
    const QByteArray bytes = pty_.readNow();
    rawIn += bytes;
    for (const QByteArray& body : deframer_.take(bytes)) {
        // The deframer yields no empty bodies, so the first byte exists.
        if (quint8(body[0]) == 0xF0) {
            ++api2Requests;
            emit api2Requested();
            if (confirmApi2)
                pty_.write(QByteArray::fromHex("bd0001f1"));
            continue;
        }
        if (quint8(body[0]) >= 0xF0) {
            ++badControl_;   // no other control frame goes from console to system
            continue;
        }
        messages.append(body);
        emit messageReceived(body);
        if (system)
            sendMessages(system(body));
    }
}

}  // namespace pultora::sim
