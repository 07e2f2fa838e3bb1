/*
 * Decides whether this process may run as the console for a title. Acquire goes from runtime
 * folder to lock to listener and leaves early when either of the first two fails, so only a
 * process holding the lock creates a WindowRaiseServer.
 */
#include "console/core/SingleInstance.h"

#include "platform/shell/WindowRaise.h"
#include "platform/trace/RuntimeDir.h"

#include <QLockFile>

namespace pultora {

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::Acquire(const QByteArray& title)
{
    const RuntimeDir folder = FindUserRuntimeDir();
    if (folder.path.isEmpty()) {
        m_problem = folder.problem;
        return CannotRun;
    }
    const QString lockPath = WindowRaiseServer::SocketPath(title) + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(lockPath);
    // A lock left by a program that died is taken over (QLockFile checks the pid).
    if (!m_lock->tryLock(0)) {
        // Read before the reset, which destroys the lock object. LockFailedError means another
        // process holds the lock; other errors end in CannotRun.
        const QLockFile::LockError error = m_lock->error();
        m_lock.reset();
        if (error != QLockFile::LockFailedError) {
            m_problem = QStringLiteral("%1 cannot be made").arg(lockPath);
            return CannotRun;
        }
        Activate_Window(title);
        return AnotherRuns;
    }
    m_server = new WindowRaiseServer(this);
    connect(m_server, &WindowRaiseServer::raiseRequested, this, &SingleInstance::raiseRequested);
    m_server->listen(title);
    return Acquired;
}

}
