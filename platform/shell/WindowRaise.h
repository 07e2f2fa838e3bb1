#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace pultora {

namespace raise_detail { class RaiseConnection; }

// What keeps idle or hostile peers from holding the program's file handles.
struct WindowRaiseLimits {
    // A connection that has asked nothing for this long is closed.
    int idleMs = 3000;
    // Open connections at most; the oldest is closed to make room for a new one.
    int maxConnections = 16;
    // When the program has no file handle left for a connection, the listener
    // rests this long (the connection waits queued) instead of being woken
    // for it again and again.
    int restMs = 500;
};

// A program's main window can be found by its title and asked to come to the
// front: the program listens on a per-user, owner-only local socket named
// after the title; Activate_Window connects and asks. Plain AF_UNIX sockets:
// every start listens, and that must not load a network library.
class WindowRaiseServer : public QObject {
    Q_OBJECT
public:
    explicit WindowRaiseServer(QObject* parent = nullptr) : WindowRaiseServer(WindowRaiseLimits(), parent) {}
    explicit WindowRaiseServer(const WindowRaiseLimits& limits, QObject* parent = nullptr);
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
    void admit(int fd);
    WindowRaiseLimits m_limits;
    int m_fd = -1;
    QByteArray m_path;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_rest;
    // Oldest first.
    QList<QPointer<raise_detail::RaiseConnection>> m_connections;
};

// Asks the program whose window has this title to restore, raise and activate
// it. True when such a program answered.
bool Activate_Window(const QByteArray& title);

}
