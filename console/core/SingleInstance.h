#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>

class QLockFile;

namespace pultora {

class WindowRaiseServer;

// One console per user: the first start holds a lock file in the user's
// runtime folder and listens for "raise" under the console's title; a later
// start finds the lock taken, asks the running console to raise its window
// and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;
    // True when this is the only instance for `title`; false after asking the
    // running one to raise its window.
    bool Acquire(const QByteArray& title);
signals:
    void raiseRequested();
private:
    std::unique_ptr<QLockFile> m_lock;
    WindowRaiseServer* m_server = nullptr;
};

}
