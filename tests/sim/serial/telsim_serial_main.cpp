// The simulated telephone system behind a serial CTI interface on a
// pseudo-terminal and behind a softphone gateway, for trying the console's
// serial and softphone links by hand.
#include "tests/sim/SimExchange.h"
#include "tests/sim/serial/SerialPeer.h"
#include "tests/sim/softphone/SoftphoneGateway.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

using namespace pultora::sim;

// Runs one exchange behind both links. A message from the console is answered on the link it came
// by, while calls and line states typed at the terminal go out on both.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    telsim::SimExchange exchange;
    SerialPeer peer;
    SoftphoneGateway gateway;
    if (!peer.ok() || !gateway.listen()) {
        out << "cannot open a pseudo-terminal or a loopback port\n";
        return 1;
    }
    // Captures the exchange by reference, so both links act on the same state. The exchange is
    // declared before them and therefore outlives them.
    auto system = [&](const QByteArray& m) { return exchange.take(m); };
    peer.system = system;
    gateway.system = system;
    auto show = [&out](const char* from, const QByteArray& m) {
        out << from << ' ' << m.toHex(' ') << '\n';
        // The stream buffers its text, so without the flush a line could stay unseen while the
        // event loop waits.
        out.flush();
    };
    QObject::connect(&peer, &SerialPeer::messageReceived, [&](const QByteArray& m) { show("serial   <", m); });
    QObject::connect(&peer, &SerialPeer::api2Requested, [&] { out << "serial   < attendant mode\n"; out.flush(); });
    QObject::connect(&gateway, &SoftphoneGateway::messageReceived, [&](const QByteArray& m) { show("softphone<", m); });

    out << "Serial line: " << peer.devicePath() << "  ([SerialPorts] 0=" << peer.devicePath()
        << " in ~/.config/Pultora/platform.ini, Setup/UsedPort=0)\n"
        << "Softphone gateway: " << gateway.gatekeeperAddress() << "  (Setup/ZOVR, Setup/UsedPort=7)\n";
    out.flush();

    auto toConsole = [&](const QList<QByteArray>& messages) {
        peer.sendMessages(messages);
        gateway.sendMessages(messages);
    };
    // Watching standard input from the event loop keeps both links served while no command is
    // being typed.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[512];
        // End of input stops the program just as quit does.
        if (!std::fgets(line, sizeof line, stdin)) {
            app.quit();
            return;
        }
        // simplified also strips the line feed, so "call 1 20 555" gives four words. A blank line
        // gives one empty word, which keeps w[0] valid.
        const QList<QByteArray> w = QByteArray(line).simplified().split(' ');
        if (w[0] == "quit") {
            app.quit();
        } else if (w[0] == "call" && w.size() >= 4) {
            toConsole(exchange.offerCall(w[1].toInt(), w[2].toInt(), w[3]));
        } else if (w[0] == "state" && w.size() >= 3) {
            toConsole({exchange.lineState(w[1].toInt(), w[2].toInt())});
        } else if (w[0] == "dsrlost") {
            peer.sendDsrLost();
        } else if (w[0] == "dsrback") {
            peer.sendDsrBack();
        } else if (!w[0].isEmpty()) {
            // A known command with too few words ends up here as well: "call 1 20" has three words
            // and prints the help.
            out << "commands: call REF PORT NUMBER | state PORT STATE | dsrlost | dsrback | quit\n";
            out.flush();
        }
    });
    return app.exec();
}
