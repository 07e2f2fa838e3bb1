#pragma once
// A process starter that starts nothing: it records each start and lets the
// test finish it with an exit code.
#include "platform/contacts/ProcessStarter.h"

#include <QList>

namespace pultora::contacts::testing {

class RecordingStarter : public ProcessStarter {
public:
    struct Start {
        QString program;
        QStringList arguments;
        Done done;
    };
    void start(const QString& program, const QStringList& arguments, Done done) override
    {
        starts.append({program, arguments, std::move(done)});
    }
    // Finishes the n-th start.
    void finish(int n, bool started, int exitCode)
    {
        Done d = std::move(starts[n].done);
        if (d)
            d(started, exitCode);
    }
    QList<Start> starts;
};

}
