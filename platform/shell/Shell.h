#pragma once

#include <QString>
#include <QStringList>

namespace pultora {

// Hands documents and URLs to the desktop and starts programs, always with an
// argument list (no command line is ever parsed by a shell), never waiting.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a document path or a URL (http:, https:, mailto:, file:) with the
    // desktop's program for it. False when it could not be handed over.
    virtual bool Open(const QString& target) = 0;
    // Starts a program detached with these arguments.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

}
