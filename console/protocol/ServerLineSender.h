#pragma once
// Sending side of the console-server link, as the keypad procedures use it.
#include <QByteArray>

namespace pultora {

class ServerLineSender {
public:
    virtual ~ServerLineSender() = default;
    // Sends one ConsoleServerLine (without its line feed) while the sending
    // connection is up; otherwise the line is dropped.
    virtual void send_BLFInfo(const QByteArray& line) = 0;
};

} // namespace pultora
