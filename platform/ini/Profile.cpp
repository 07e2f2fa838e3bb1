#include "platform/ini/Profile.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/IniNames.h"

namespace pultora::ini {

namespace {

QByteArray cut(const QByteArray& text, int size)
{
    if (size <= 1)
        return QByteArray();
    return text.left(size - 1);
}

QByteArray trimTrailingBlanks(const QByteArray& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.left(end);
}

} // namespace

QByteArray GetPrivateProfileString(const QByteArray& section, const QByteArray& key,
                                   const QByteArray& def, int size, const QString& file)
{
    const auto doc = loadIniFile(file);
    if (doc) {
        if (const auto v = doc->value(section, key))
            return cut(*v, size);
    }
    return cut(trimTrailingBlanks(def), size);
}

QList<QByteArray> GetPrivateProfileSectionNames(const QString& file)
{
    const auto doc = loadIniFile(file);
    return doc ? doc->sectionNames() : QList<QByteArray>();
}

QList<QByteArray> GetPrivateProfileKeyNames(const QByteArray& section, const QString& file)
{
    const auto doc = loadIniFile(file);
    return doc ? doc->keys(section) : QList<QByteArray>();
}

QList<QByteArray> GetPrivateProfileSection(const QByteArray& section, const QString& file)
{
    const auto doc = loadIniFile(file);
    return doc ? doc->sectionLines(section) : QList<QByteArray>();
}

bool WritePrivateProfileString(const QByteArray& section, const QByteArray& key,
                               const QByteArray& value, const QString& file)
{
    if (!IniDocument::validSection(section))
        return false;
    if (!key.isNull() && !IniDocument::validKey(key))
        return false;
    if (!value.isNull() && !IniDocument::validValue(value))
        return false;
    auto doc = loadIniFile(file);
    if (!doc)
        return false;
    if (key.isNull()) {
        // Deleting what is not there succeeds and leaves the file alone.
        return !doc->removeSection(section) || saveIniFile(file, *doc);
    }
    if (value.isNull())
        return !doc->removeKey(section, key) || saveIniFile(file, *doc);
    if (doc->rawValue(section, key) == std::optional<QByteArray>(value))
        return true;
    return doc->setValue(section, key, value) && saveIniFile(file, *doc);
}

bool WritePrivateProfileSection(const QByteArray& section, const QList<QByteArray>& lines,
                                const QString& file)
{
    auto doc = loadIniFile(file);
    if (!doc)
        return false;
    return doc->replaceSection(section, lines) && saveIniFile(file, *doc);
}

} // namespace pultora::ini
