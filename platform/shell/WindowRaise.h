#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace pultora {

// A program's main window can be found by its title and asked to come to the
// front: the program listens on a per-user, owner-only local socket named
// after the title; Activate_Window connects and asks. Plain AF_UNIX sockets:
// every start listens, and that must not load a network library.
class WindowRaiseServer : public QObject {
    Q_OBJECT
public:
    explicit WindowRaiseServer(QObject* parent = nullptr);
    ~WindowRaiseServer() override;
    // Listens under this title; a stale socket of a dead program is replaced.
    // Call it only while holding the program's instance lock.
    bool listen(const QByteArray& title);
    static QString SocketPath(const QByteArray& title);
signals:
    void raiseRequested();
private:
    void close();
    void onConnection();
    int m_fd = -1;
    QByteArray m_path;
    QSocketNotifier* m_notifier = nullptr;
};

// Asks the program whose window has this title to restore, raise and activate
// it. True when such a program answered.
bool Activate_Window(const QByteArray& title);

}
