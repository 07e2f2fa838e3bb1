#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QLockFile;

namespace pultora {

class WindowRaiseServer;

// One console per user: the first start holds a lock file in the user's
// runtime folder and listens for "raise" under the console's title; a later
// start finds the lock taken, asks the running console to raise its window
// and ends. Without a runtime folder of its own, or a lock it can make there,
// no console of this user can run.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum Outcome {
        Acquired,      // this is the only instance for the title
        AnotherRuns,   // the running one was asked to raise its window
        CannotRun,     // no lock can be held: problem() tells why
    };

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;
    Outcome Acquire(const QByteArray& title);
    // After CannotRun: why, naming the folder or file.
    QString problem() const { return m_problem; }
signals:
    void raiseRequested();
private:
    std::unique_ptr<QLockFile> m_lock;
    WindowRaiseServer* m_server = nullptr;
    QString m_problem;
};

}
