#pragma once
// The program the desktop opens a file with: the file's MIME type, the
// default application of the XDG MIME associations, and that application's
// program file.
#include <QByteArray>
#include <QString>

namespace pultora::kuv {

// The full path of the program, or empty when the file does not exist or no
// program is associated with its type.
QString findExecutableFor(const QString& file);

} // namespace pultora::kuv
