#pragma once
// Which text an import file holds. A file that begins with the UTF-8
// byte-order mark, or whose bytes are all valid UTF-8 and not all ASCII, is
// UTF-8 (what a spreadsheet or an editor of today writes); any other file is
// Windows-1252, as the console has always read it.
#include <QtGlobal>

class QIODevice;

namespace pultora {

struct ImportFileText {
    bool utf8 = false;
    qint64 start = 0;   // where the first line begins: past the byte-order mark
};

// Reads the file through once and puts it back at the first line. Throws
// DbError when it cannot be read.
ImportFileText DetectImportFileText(QIODevice& file);

} // namespace pultora
