#include "console/core/SingleInstance.h"

#include "platform/shell/WindowRaise.h"

#include <QLockFile>

namespace pultora {

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire(const QByteArray& title)
{
    m_lock = std::make_unique<QLockFile>(WindowRaiseServer::SocketPath(title) + QStringLiteral(".lock"));
    // A lock left by a program that died is taken over (QLockFile checks the pid).
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        Activate_Window(title);
        return false;
    }
    m_server = new WindowRaiseServer(this);
    connect(m_server, &WindowRaiseServer::raiseRequested, this, &SingleInstance::raiseRequested);
    m_server->listen(title);
    return true;
}

}
