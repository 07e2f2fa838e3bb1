#pragma once

#include "platform/shell/Shell.h"

#include <QList>

namespace pultora {

// Records what would have been opened or started; for tests.
class RecordingShell : public Shell {
public:
    struct Call {
        QString program;     // "open" for Open()
        QStringList arguments;
    };
    bool Open(const QString& target) override
    {
        calls.append({QStringLiteral("open"), {target}});
        return result;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        calls.append({program, arguments});
        return result;
    }
    QList<Call> calls;
    bool result = true;
};

}
