#include "tools/statistic/ViewerInstance.h"

#include "platform/trace/RuntimeDir.h"

#include <QLockFile>

namespace pultora::statistic {

ViewerInstance::ViewerInstance() = default;

ViewerInstance::~ViewerInstance() = default;

QString ViewerInstance::LockPath() { return UserSocketPath(QStringLiteral("pultora-statistic")) + QStringLiteral(".lock"); }

bool ViewerInstance::Acquire()
{
    m_lock = std::make_unique<QLockFile>(LockPath());
    if (m_lock->tryLock(0))
        return true;
    m_lock.reset();
    return false;
}

}
