#pragma once
// One viewer per user: the first start holds a lock file in the user's
// runtime folder; a later start finds it taken (a lock of a viewer that died
// is taken over).
#include <QString>
#include <memory>

class QLockFile;

namespace pultora::statistic {

class ViewerInstance {
public:
    ViewerInstance();
    ~ViewerInstance();
    // True when no other viewer of this user runs; the lock is held from then on.
    bool Acquire();
    static QString LockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
};

}
