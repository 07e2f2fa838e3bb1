#pragma once
// One viewer per user: the first start holds a lock file in the user's
// runtime folder; a later start finds it taken (a lock of a viewer that died
// is taken over). Without a runtime folder of the user's own no viewer runs.
#include <QString>
#include <memory>

class QLockFile;

namespace pultora::statistic {

class ViewerInstance {
public:
    enum Outcome {
        Acquired,      // no other viewer of this user runs; the lock is held from now on
        AnotherRuns,
        CannotRun,     // no lock can be held: problem() tells why
    };

    ViewerInstance();
    ~ViewerInstance();
    Outcome Acquire();
    QString problem() const { return m_problem; }
    // Empty when the user has no runtime folder.
    static QString LockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_problem;
};

}
