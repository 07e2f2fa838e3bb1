/*
 * Answers profile reads and writes by loading a whole document, then querying it or editing and
 * saving it. Reads take the document from the cache when one is given; both writers load from disk
 * and hold a WriteScope, which drops the cached copy on every return. A file that cannot be loaded
 * gives a reader the default or an empty list, but stops a writer before it saves.
 */
#include "platform/ini/Profile.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/IniFileCache.h"
#include "platform/ini/IniNames.h"

namespace pultora::ini {

namespace {

// With size 4, "abcdef" is cut to "abc"; a size of 1 or less leaves no room for text and gives an
// empty result.
QByteArray cut(const QByteArray& text, int size)
{
    if (size <= 1)
        return QByteArray();
    return text.left(size - 1);
}

// Takes off spaces and tabs at the end only; blanks at the front of a default stay.
QByteArray trimTrailingBlanks(const QByteArray& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.left(end);
}

std::optional<IniDocument> read(const QString& file, IniFileCache* cache)
{
    return cache ? cache->load(file) : loadIniFile(file);
}

// A writer reads the file afresh and, whatever the outcome, leaves nothing
// kept that might differ from the file.
class WriteScope {
public:
    WriteScope(const QString& file, IniFileCache* cache) : m_file(file), m_cache(cache) {}
    ~WriteScope()
    {
        if (m_cache)
            m_cache->drop(m_file);
    }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

private:
    // Held by reference, so the path must outlive the scope; in both writers it is their own
    // parameter.
    const QString& m_file;
    IniFileCache* m_cache;
};

} // namespace

QByteArray GetPrivateProfileString(const QByteArray& section, const QByteArray& key,
                                   const QByteArray& def, int size, const QString& file,
                                   IniFileCache* cache)
{
    const auto doc = read(file, cache);
    if (doc) {
        if (const auto v = doc->value(section, key))
            return cut(*v, size);
    }
    // Reached both when the file could not be loaded and when the document has no such value.
    return cut(trimTrailingBlanks(def), size);
}

QList<QByteArray> GetPrivateProfileSectionNames(const QString& file, IniFileCache* cache)
{
    const auto doc = read(file, cache);
    return doc ? doc->sectionNames() : QList<QByteArray>();
}

QList<QByteArray> GetPrivateProfileKeyNames(const QByteArray& section, const QString& file,
                                            IniFileCache* cache)
{
    const auto doc = read(file, cache);
    return doc ? doc->keys(section) : QList<QByteArray>();
}

QList<QByteArray> GetPrivateProfileSection(const QByteArray& section, const QString& file,
                                           IniFileCache* cache)
{
    const auto doc = read(file, cache);
    return doc ? doc->sectionLines(section) : QList<QByteArray>();
}

bool WritePrivateProfileString(const QByteArray& section, const QByteArray& key,
                               const QByteArray& value, const QString& file, IniFileCache* cache)
{
    // Stands before the checks, so even a refused write drops the kept document.
    const WriteScope scope(file, cache);
    if (!IniDocument::validSection(section))
        return false;
    // Null, not empty, asks for a deletion: an empty key that is not null still has to pass
    // validKey.
    if (!key.isNull() && !IniDocument::validKey(key))
        return false;
    if (!value.isNull() && !IniDocument::validValue(value))
        return false;
    // Not taken from the cache: the whole file is rewritten from this document, so the edit has to
    // start from what is on disk now.
    auto doc = loadIniFile(file);
    if (!doc)
        return false;
    if (key.isNull()) {
        // Deleting what is not there succeeds and leaves the file alone.
        return !doc->removeSection(section) || saveIniFile(file, *doc);
    }
    if (value.isNull())
        return !doc->removeKey(section, key) || saveIniFile(file, *doc);
    // A missing key gives an empty optional, which differs even from an empty value, so the key
    // still gets created. Equal raw text returns here without rewriting the file.
    if (doc->rawValue(section, key) == std::optional<QByteArray>(value))
        return true;
    return doc->setValue(section, key, value) && saveIniFile(file, *doc);
}

bool WritePrivateProfileSection(const QByteArray& section, const QList<QByteArray>& lines,
                                const QString& file, IniFileCache* cache)
{
    const WriteScope scope(file, cache);
    auto doc = loadIniFile(file);
    if (!doc)
        return false;
    // The new lines are not compared with the old ones, so the file is rewritten whenever
    // replaceSection succeeds.
    return doc->replaceSection(section, lines) && saveIniFile(file, *doc);
}

} // namespace pultora::ini
