#include "platform/shell/WindowRaise.h"

#include "platform/trace/RuntimeDir.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace pultora {

namespace {
const QByteArray kRequest = "raise\n";
const QByteArray kAnswer = "ok\n";
}

WindowRaiseServer::WindowRaiseServer(QObject* parent) : QObject(parent) {}

WindowRaiseServer::~WindowRaiseServer() = default;

QString WindowRaiseServer::SocketPath(const QByteArray& title)
{
    // Titles may hold "/" or be long: the socket is named by a digest.
    const QByteArray digest = QCryptographicHash::hash(title, QCryptographicHash::Sha1).toHex().left(20);
    return UserSocketPath(QStringLiteral("pultora-window-") + QString::fromLatin1(digest));
}

bool WindowRaiseServer::listen(const QByteArray& title)
{
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = SocketPath(title);
    QLocalServer::removeServer(path);
    if (!m_server->listen(path))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, &WindowRaiseServer::onConnection);
    return true;
}

void WindowRaiseServer::onConnection()
{
    while (QLocalSocket* s = m_server->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        QPointer<QLocalSocket> sock(s);
        connect(s, &QLocalSocket::readyRead, this, [this, sock] {
            if (!sock || !sock->canReadLine())
                return;
            const QByteArray line = sock->readLine(64);
            if (line != kRequest) {
                sock->disconnectFromServer();
                return;
            }
            sock->write(kAnswer);
            sock->flush();
            emit raiseRequested();
        });
    }
}

bool Activate_Window(const QByteArray& title)
{
    QLocalSocket s;
    s.connectToServer(WindowRaiseServer::SocketPath(title));
    if (!s.waitForConnected(1000))
        return false;
    s.write(kRequest);
    if (!s.waitForBytesWritten(1000))
        return false;
    while (!s.canReadLine()) {
        if (!s.waitForReadyRead(2000))
            return false;
    }
    return s.readLine(64) == kAnswer;
}

}
