/*
 * Changes key entries by loading the whole ini file, editing the document in memory and saving it
 * once at the end. An early return therefore leaves the disk untouched.
 */
#include "console/blf/BlfKeyStore.h"

#include "platform/ini/IniFile.h"

namespace pultora::blfkeys {
namespace {

// An entry as the pages read it: at most 254 bytes.
constexpr int kLongestValue = 254;

QByteArray readValue(const ini::IniDocument& doc, const QByteArray& section, int index)
{
    // A missing entry reads as empty, so gaps move like free keys; a move writes back at most 254
    // bytes of a value.
    return doc.value(section, QByteArray::number(index)).value_or(QByteArray()).left(kLongestValue);
}

} // namespace

QByteArray entryValue(const QByteArray& number, const QByteArray& name) { return number + '\x7F' + name; }

bool writeEntries(const QString& file, const QByteArray& section, const QList<QPair<int, QByteArray>>& entries)
{
    std::optional<ini::IniDocument> doc = ini::loadIniFile(file);
    if (!doc)
        return false;
    for (const auto& [index, value] : entries)
        if (!doc->setValue(section, QByteArray::number(index), value))
            return false;
    return ini::saveIniFile(file, *doc);
}

bool moveEntries(const QString& file, const QByteArray& section, int index, int last, bool insert)
{
    if (index < 0 || index > last)
        return false;
    std::optional<ini::IniDocument> doc = ini::loadIniFile(file);
    if (!doc)
        return false;
    const auto set = [&](int i, const QByteArray& v) { return doc->setValue(section, QByteArray::number(i), v); };
    // After the first refused value the remaining steps are skipped and nothing is saved.
    bool ok = true;
    if (insert) {
        // Runs downwards so that no entry is overwritten before it is read: with index 2 and last
        // 4, 4 goes to 5, 3 to 4, 2 to 3.
        for (int i = last; i >= index; --i)
            ok = ok && set(i + 1, readValue(*doc, section, i));
        ok = ok && set(index, QByteArray());
    } else {
        // Runs upwards for the same reason: with index 2 and last 4, 3 goes to 2, 4 to 3, and
        // entry 4 ends empty.
        for (int i = index; i <= last; ++i)
            ok = ok && set(i, readValue(*doc, section, i + 1));
        ok = ok && set(last, QByteArray());
    }
    return ok && ini::saveIniFile(file, *doc);
}

} // namespace pultora::blfkeys
