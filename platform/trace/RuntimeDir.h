#pragma once

#include <QString>

namespace pultora {

// The folder of the user's locks and local sockets: $XDG_RUNTIME_DIR when it
// is the user's own and no other user may enter it, else the user's own
// folder in the temporary folder, named by the user id, made with mode 0700.
// A folder of that name that another user owns, or that others may enter, is
// never used: then the user has none.
struct RuntimeDir {
    QString path;      // empty when the user has none
    QString problem;   // then why, naming the folder
};
RuntimeDir FindUserRuntimeDir();

// The folder's path; empty when the user has none.
QString UserRuntimeDir();

// The full socket path of a per-user local server with this name; empty when
// the user has no runtime folder.
QString UserSocketPath(const QString& name);

}
