#pragma once

#include <QString>

namespace pultora {

// The user's private runtime folder ($XDG_RUNTIME_DIR, else a folder of mode
// 0700 that Qt makes for this user): where per-user local sockets live.
QString UserRuntimeDir();

// The full socket path of a per-user local server with this name.
QString UserSocketPath(const QString& name);

}
