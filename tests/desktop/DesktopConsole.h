#pragma once
// The real program on a desktop of its own: a temporary program folder and
// home, the simulated telephone system (and, when asked for, the console
// server) in this process, and the console shown through the X server.
#include "tests/desktop/XDesktop.h"
#include "tests/sim/TelSim.h"
#include "tests/sim/relay/ConsoleRelay.h"

#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

QT_BEGIN_NAMESPACE
// Readable failures: messages and settings as text.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.constData() << '"';
}
QT_END_NAMESPACE

namespace desktop {

// Starts the test's desktop; the test is skipped where its programs are
// missing (and fails under CI, whose set-up installs them).
void StartDesktop(XDesktop& x);

class DesktopConsole : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file the next start reads; extra: more INI lines (CR LF each).
    void writeSettings(const QByteArray& extra = QByteArray(), bool withServer = false);
    QByteArray settings() const;
    QByteArray setting(const QByteArray& section, const QByteArray& key) const;
    QByteArray file(const char* name) const;
    // The BLF key file of the user the console runs as (the program folder's <user>.cfg):
    // its path, and a write of the whole file.
    QString keyFilePath() const;
    void writeKeyFile(const QByteArray& content);

    // A program the console starts (xdg-open, xdg-email, ...) replaced by a
    // shell script of the test's: written into the test's tools/ folder,
    // which comes first on the console's path.
    void standIn(const char* name, const QByteArray& script);

    // A window titled as the console other than the main window, shown now
    // (a message box); 0 when none.
    quint64 messageBox(quint64 main) const;
    // Right-clicks the first row of the result list and chooses the item
    // `downs` rows down the phone-book menu (mobile, home, e-mail, entry,
    // calendar) until done() holds. The console may still be busy with its
    // start when the first click comes, so a menu that led nowhere is closed
    // and the click made again. menuOpen runs while the menu is open.
    bool choosePhoneBookItem(quint64 main, int downs, const std::function<bool()>& done,
                             const std::function<void()>& menuOpen = {});

    // Copies a companion program of the build into the program folder and
    // readies a process for it with the console's environment.
    void installProgram(const QString& name, QProcess& process);

    // Starts the console and waits for its main window, active as the start leaves it;
    // the window's id, 0 when it did not come.
    quint64 startConsole();
    // Starts the console, waits until it is linked and settled, puts its main
    // window in front and forgets what it sent so far; the window's id, 0 on failure.
    quint64 startLinkedInFront();
    // Closes the console as an operator does (Alt+F4 on its window) and waits for its end.
    bool closeConsole(quint64 window);

    // Waits with this process's events running (the simulated system lives here).
    static bool waitFor(const std::function<bool()>& done, int ms = kLoadedMachineMs);

    // --- with the console server (startRelay before writeSettings(..., true))
    void startRelay();
    // A fixture's SetUp with the console server: the desktop, then the relay;
    // false when the test is skipped or could not be set up.
    bool setUpWithRelay();
    // The attendant messages the console sent the system, as spaced hex.
    QList<QByteArray> sent() const;
    bool sentCount(int n) { return waitFor([&] { return sim->attendantIn.size() >= n; }); }
    // Waits until the console has worked off every message the system sent so
    // far: it hands a line state of the door station on to the console server
    // after them, in order.
    bool settled();
    // Waits until the console has asked the system for its set-up, holds its
    // console-server connection and has worked off what came so far.
    bool linkedAndSettled();

    XDesktop x;
    QTemporaryDir dir;
    QByteArray address;
    std::unique_ptr<telsim::TelSim> sim;
    std::unique_ptr<telsim::ConsoleRelay> relay;
    QProcess console;

private:
    int m_rounds = 0;
};

// The console against the simulated system and the console server, with the
// default settings.
class RelayedConsole : public DesktopConsole {
protected:
    void SetUp() override;
};

} // namespace desktop
