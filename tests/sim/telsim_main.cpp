// telsim: the simulated telephone system as a program, for trying the console
// by hand. Commands are read from standard input, one per line.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

#include "tests/sim/TelSim.h"

namespace {
// Shared by help() and the handlers below. The stream buffers, so whoever writes to it flushes
// afterwards, or the text would stay unseen while the event loop waits.
QTextStream out(stdout);

void help()
{
    out << "commands:\n"
           "  call REF PORT NUMBER   offer call REF from PORT with the caller's NUMBER\n"
           "  state PORT STATE       report the line state of PORT\n"
           "  display LINE TEXT      show TEXT on display line code LINE (2 or 3)\n"
           "  ports                  list the ports of the model\n"
           "  close                  end the link from the system's side\n"
           "  quit\n";
    out.flush();
}

QByteArray hex(const QByteArray& b)
{
    return b.toHex(' ').toUpper();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Simulated telephone system with an IP CTI gateway");
    p.addHelpOption();
    p.addOption({"address", "Loopback address of the gateway.", "address", "127.0.0.2"});
    p.addOption({"user", "User number the log-on must carry.", "number", "12"});
    p.addOption({"password", "Password the log-on digest is made from.", "password", "secret"});
    p.addOption({"constant", "Application constant of the digest.", "constant", "TARNELCT"});
    p.addOption({"reject", "Reject the service request."});
    p.process(app);

    telsim::TelSim sim(QHostAddress(p.value("address")));
    // The script is filled in before start() opens the gateway, so the first console already meets
    // the values from the command line.
    sim.script.user = p.value("user").toLatin1();
    sim.script.password = p.value("password").toLatin1();
    sim.script.appConstant = p.value("constant").toLatin1();
    if (p.isSet("reject"))
        sim.script.service = telsim::GatewayScript::Service::Reject;
    if (!sim.start()) {
        std::fprintf(stderr, "telsim: cannot listen on %s port 5100\n", qPrintable(p.value("address")));
        return 1;
    }
    out << "telsim: gateway " << p.value("address") << " UDP 5100, TCP " << sim.tcpPort() << "\n";
    help();

    // The handlers take the last element of the simulator's lists, so they count on the entry
    // being stored before its signal is emitted.
    QObject::connect(&sim, &telsim::TelSim::datagramReceived, [&] {
        out << "UDP in: " << hex(sim.datagrams.last().data) << "\n";
        out.flush();
    });
    QObject::connect(&sim, &telsim::TelSim::frameReceived, [&](int id) {
        // The log-on frame carries the digest: show the user field only.
        const QByteArray f = sim.frames.last();
        // For id 7 at most the first 52 bytes are printed; left() gives a shorter frame whole.
        out << "TCP in (id " << id << "): " << hex(id == 7 ? f.left(52) : f) << "\n";
        if (id == 7)
            out << (sim.loggedOn() ? "log-on accepted\n" : "log-on refused\n");
        out.flush();
    });
    QObject::connect(&sim, &telsim::TelSim::connectionClosed, [] {
        out << "console disconnected\n";
        out.flush();
    });

    // The descriptor is watched and read directly instead of through stdin, whose buffer could
    // hold lines that the notifier would not report.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[512];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf - 1);
        // At end of input the descriptor stays readable and the notifier would fire without pause,
        // so it is switched off. The simulator itself keeps running, now without commands.
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        // One read can bring several lines when input is piped in. The empty piece after the last
        // newline is skipped below.
        for (const QByteArray& raw : QByteArray(buf, int(n)).split('\n')) {
            // Runs of blanks become one space first, so the words can be counted and indexed
            // without empty entries between them.
            const QList<QByteArray> w = raw.simplified().split(' ');
            const QByteArray cmd = w.value(0);
            if (cmd.isEmpty())
                continue;
            if (cmd == "quit") {
                // This only asks the event loop to end: commands after it in the same read are
                // still carried out.
                app.quit();
            } else if (cmd == "call" && w.size() >= 4) {
                // The number stays text and keeps its leading zeros: "call 7 12 0301" offers call
                // 7 from port 12 with "0301". REF and PORT become 0 if they are not numeric.
                sim.offerCall(w[1].toInt(), w[2].toInt(), w[3]);
            } else if (cmd == "state" && w.size() >= 3) {
                sim.reportLineState(w[1].toInt(), w[2].toInt());
            } else if (cmd == "display" && w.size() >= 3) {
                // TEXT is everything after the second space. For "display 2 Hello big world" the
                // offset is 7 + 1 + 2 = 10, which is where "Hello" starts.
                sim.sendAttendant(sim.exchange.displayText(w[1].toInt(), raw.simplified().mid(w[0].size() + w[1].size() + 2)));
            } else if (cmd == "ports") {
                for (auto it = sim.exchange.ports.cbegin(); it != sim.exchange.ports.cend(); ++it)
                    out << it.key() << "  " << it->number << "  " << it->name << "  state " << it->lineState << "\n";
            } else if (cmd == "close") {
                sim.closeConnection();
            } else {
                // Unknown words land here, and so do known commands with too few arguments, such
                // as "state 12".
                help();
            }
        }
        out.flush();
    });
    return app.exec();
}
