// Arbitrary bytes as the outside text the phone book meets: an operator's
// search pattern, a text another tool stored in the file, and an import file.
// A pattern without wildcards matches itself; console text survives the trip
// into the file and back; the line reader gives lines without CR that, with
// their ends, never add up to more than the file, and a line is an entry's
// ten fields exactly when it holds nine ";", which join back to the line.
#include "console/phonebook/CsvLineReader.h"
#include "console/phonebook/DbError.h"
#include "console/phonebook/DbText.h"
#include "console/phonebook/LikePattern.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pultora;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));

    const std::optional<LikePattern> pattern = LikePattern::compile(Characters1252(bytes));
    std::u32string stored;
    DbTextCharacters(bytes.constData(), int(bytes.size()), stored);
    if (pattern)
        (void)pattern->matches(stored);
    if (!HasWildcard(bytes) && (!pattern || !pattern->matches(Characters1252(bytes))))
        __builtin_trap();

    const QByteArray db = ToDbText(bytes);
    if (FromDbText(db.constData(), int(db.size())) != bytes)
        __builtin_trap();
    (void)FromDbText(bytes.constData(), int(bytes.size()));

    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    CsvLineReader reader(file);
    QByteArray line;
    qsizetype total = 0;
    try {
        while (reader.next(line)) {
            if (line.contains('\r'))
                __builtin_trap();
            DbEntryTexts fields;
            const bool ten = SplitCsvFields(line, fields);
            if (ten != (line.count(';') == 9))
                __builtin_trap();
            if (ten) {
                QByteArray joined = fields[0];
                for (std::size_t i = 1; i < fields.size(); ++i)
                    joined += ';' + fields[i];
                if (joined != line)
                    __builtin_trap();
            }
            total += line.size() + 1;
        }
    } catch (const DbError&) {
    }
    if (total > bytes.size() + 1)
        __builtin_trap();
    return 0;
}
