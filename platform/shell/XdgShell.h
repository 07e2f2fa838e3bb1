#pragma once

#include "platform/shell/Shell.h"

namespace pultora {

// The program's shell: xdg-open for documents and URLs.
class XdgShell : public Shell {
public:
    bool Open(const QString& target) override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;
};

}
