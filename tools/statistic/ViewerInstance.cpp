/*
 * Holds a lock file for as long as the object lives, which keeps a second viewer of the same user
 * from starting. Acquire tells a lock held elsewhere from one that cannot be made, and main
 * chooses between a silent end and a message by that.
 */
#include "tools/statistic/ViewerInstance.h"

#include "platform/trace/RuntimeDir.h"

#include <QLockFile>

namespace pultora::statistic {

ViewerInstance::ViewerInstance() = default;

// Defined here because unique_ptr needs the complete QLockFile to destroy it.
ViewerInstance::~ViewerInstance() = default;

QString ViewerInstance::LockPath()
{
    const QString socket = UserSocketPath(QStringLiteral("pultora-statistic"));
    return socket.isEmpty() ? QString() : socket + QStringLiteral(".lock");
}

ViewerInstance::Outcome ViewerInstance::Acquire()
{
    const RuntimeDir folder = FindUserRuntimeDir();
    if (folder.path.isEmpty()) {
        m_problem = folder.problem;
        return CannotRun;
    }
    const QString path = LockPath();
    m_lock = std::make_unique<QLockFile>(path);
    if (m_lock->tryLock(0))
        return Acquired;
    // Read before the reset, which destroys the object that holds the error.
    const QLockFile::LockError error = m_lock->error();
    m_lock.reset();
    if (error == QLockFile::LockFailedError)
        return AnotherRuns;
    m_problem = QStringLiteral("%1 cannot be made").arg(path);
    return CannotRun;
}

}
