#pragma once
// Lines of an import file: a line ends at CR LF or at a lone CR; a lone LF is
// part of the line's text. The last line needs no end. A line holds the ten
// fields of an entry at ";", without quoting.
#include "console/phonebook/PhoneBookEntry.h"

#include <QByteArray>

class QIODevice;

namespace pultora {

class CsvLineReader {
public:
    explicit CsvLineReader(QIODevice& device);

    // The next line without its end; false at the end of the file. Throws
    // DbError when the file cannot be read. The line may share the reader's
    // buffer: it is good until the next call.
    bool next(QByteArray& line);

private:
    bool fill();

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
};

// The ten fields of a line; false when it holds another number of them. The
// fields share the line's bytes: they are good while the line is.
bool SplitCsvFields(const QByteArray& line, DbEntryTexts& fields);

} // namespace pultora
