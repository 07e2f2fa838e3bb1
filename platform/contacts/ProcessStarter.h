#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace pultora::contacts {

// Starts a program with an argument list (never through a shell) and returns
// at once; done runs later, on the same thread, once: started false when the
// program could not be started, else its exit code (-1 when it crashed).
class ProcessStarter {
public:
    using Done = std::function<void(bool started, int exitCode)>;
    virtual ~ProcessStarter() = default;
    virtual void start(const QString& program, const QStringList& arguments, Done done) = 0;
};

}
