#include "platform/settings/SettingsStore.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/IniNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace pultora {

namespace {

// A value that the INI reader would trim or unquote is stored in quotes, so
// that every value reads back byte for byte.
QByteArray storedForm(const QByteArray& value)
{
    return ini::cookValue(value) == value ? value : '"' + value + '"';
}

// Names and byte values (1252) as the document holds them, and back.
QByteArray inDoc(const ini::IniDocument& doc, const QByteArray& bytes)
{
    return doc.isUtf8() ? codepage::fromWindows1252(bytes).toUtf8() : bytes;
}

QByteArray fromDoc(const ini::IniDocument& doc, const QByteArray& bytes)
{
    return doc.isUtf8() ? codepage::toWindows1252(QString::fromUtf8(bytes)) : bytes;
}

// The text as the document can hold it, turning the document into UTF-8
// when 1252 cannot hold the text (the names come as 1252 bytes, which every
// document holds). A text the file refuses anyway (a line break) changes nothing.
QByteArray textInDoc(ini::IniDocument& doc, const QString& text)
{
    if (!doc.isUtf8() && !codepage::holdsAll(text) && ini::IniDocument::validValue(text.toUtf8()))
        doc.convertToUtf8();
    return doc.isUtf8() ? text.toUtf8() : codepage::toWindows1252(text);
}

// Both names in the document's encoding.
bool isNestedIn(const ini::IniDocument& doc, const QByteArray& name, const QByteArray& parent)
{
    const QByteArray n = SettingsStore::NormalSection(name);
    return n.size() > parent.size() && n[parent.size()] == '\\' && doc.sameName(n.left(parent.size()), parent);
}

// The section's name as the file spells it (a hand-written file may write
// "Group\Name\" or "GROUP\name"); the normal form when the file has none.
// normal is in the document's encoding.
QByteArray fileSection(const ini::IniDocument& doc, const QByteArray& normal)
{
    for (const QByteArray& name : doc.sectionNames()) {
        if (doc.sameName(SettingsStore::NormalSection(name), normal))
            return name;
    }
    return normal;
}

// The value as the document holds it (in its encoding); names as 1252 bytes.
std::optional<QByteArray> docValue(const ini::IniDocument& doc, const QByteArray& section, const QByteArray& key)
{
    return doc.value(fileSection(doc, SettingsStore::NormalSection(inDoc(doc, section))), inDoc(doc, key));
}

// A value as text, read in the document's encoding.
QString docText(const ini::IniDocument& doc, const QByteArray& stored)
{
    return doc.isUtf8() ? QString::fromUtf8(stored) : codepage::fromWindows1252(stored);
}

// True when the value stored under the names already reads as the value or
// text given: saving it again leaves the line's bytes as they are. A value
// the reader cannot show exactly (a byte that is not UTF-8 in a UTF-8 file)
// read and saved back so is not turned into what the reader showed.
bool readsAlready(const ini::IniDocument& doc, const QByteArray& section, const QByteArray& key,
                  const QByteArray& value, const std::optional<QString>& text)
{
    const QByteArray s = SettingsStore::NormalSection(inDoc(doc, section));
    if (s.isEmpty() || !ini::IniDocument::validSection(s) || !ini::IniDocument::validKey(inDoc(doc, key)))
        return false;
    const auto now = docValue(doc, section, key);
    if (!now)
        return false;
    return text ? docText(doc, *now) == *text : fromDoc(doc, *now) == value;
}

} // namespace

SettingsStore::SettingsStore(const QByteArray& appName, const QString& settingsDir)
{
    const QString dir = settingsDir.isEmpty() ? DefaultDir() : settingsDir;
    // The application name is our own constant; a separator in it must still
    // not lead the file out of the folder.
    QString name = QString::fromLatin1(appName);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    m_path = QDir(dir).filePath(name + QStringLiteral(".ini"));
    m_nativePath = QFile::encodeName(m_path);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::DefaultDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Pultora");
}

QByteArray SettingsStore::NormalSection(const QByteArray& section)
{
    QByteArray out;
    for (const QByteArray& part : section.split('\\')) {
        const QByteArray p = ini::trimBlanks(part);
        if (p.isEmpty())
            continue;
        if (!out.isEmpty())
            out += '\\';
        out += p;
    }
    return out;
}

SettingsStore::FileKey SettingsStore::fileKey() const
{
    // A bare stat of the once-encoded path: this runs at every read.
    return ini::fileIdentityOf(m_nativePath.constData());
}

const ini::IniDocument* SettingsStore::current() const
{
    // Another program may have changed the file: read it again when it is
    // another file (an atomic replace gives a new inode) or its time or size moved.
    const FileKey k = fileKey();
    if (!m_cache || !(k == m_cacheKey)) {
        auto doc = ini::loadIniFile(m_path);
        if (!doc)
            return nullptr;
        m_cache = std::make_unique<ini::IniDocument>(std::move(*doc));
        m_cacheKey = k;
    }
    return m_cache.get();
}

std::optional<QByteArray> SettingsStore::value(const QByteArray& section, const QByteArray& key) const
{
    const ini::IniDocument* doc = current();
    const auto v = doc ? docValue(*doc, section, key) : std::nullopt;
    if (!v)
        return std::nullopt;
    return fromDoc(*doc, *v);
}

QByteArray SettingsStore::get(const QByteArray& section, const QByteArray& key, const QByteArray& def) const
{
    return value(section, key).value_or(def);
}

std::optional<QString> SettingsStore::text(const QByteArray& section, const QByteArray& key) const
{
    const ini::IniDocument* doc = current();
    const auto v = doc ? docValue(*doc, section, key) : std::nullopt;
    if (!v)
        return std::nullopt;
    return docText(*doc, *v);
}

QString SettingsStore::text(const setting::Key& k) const
{
    return text(k.section, k.key).value_or(codepage::fromWindows1252(k.def));
}

std::optional<QList<QPair<QByteArray, QByteArray>>> SettingsStore::entries(const QByteArray& section) const
{
    const ini::IniDocument* doc = current();
    if (!doc)
        return std::nullopt;
    QList<QPair<QByteArray, QByteArray>> out;
    QList<QByteArray> seen;
    for (const auto& e : doc->entries(fileSection(*doc, NormalSection(inDoc(*doc, section))))) {
        const QByteArray folded = doc->isUtf8() ? ini::foldNameUtf8(e.key) : ini::foldName(e.key);
        if (seen.contains(folded))
            continue;   // a reader sees the first of a doubled key only
        seen.append(folded);
        out.append({fromDoc(*doc, e.key), fromDoc(*doc, ini::cookValue(e.rawValue))});
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

template <typename Change>
bool SettingsStore::change(Change&& apply)
{
    // A change that leaves the file as it stands (a value saved again, as at
    // every start) needs neither the lock nor a write: taking the lock file
    // alone flushes it to disk and waits while another program holds it.
    if (const ini::IniDocument* doc = current()) {
        ini::IniDocument unchanged = *doc;
        if (apply(unchanged) && unchanged.serialize() == doc->serialize())
            return true;
    }
    const QString dir = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(dir))
        return false;
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(5000))
        return false;
    auto doc = ini::loadIniFile(m_path);   // the other program's changes count
    if (!doc)
        return false;
    const QByteArray before = doc->serialize();
    if (!apply(*doc))
        return false;
    if (doc->serialize() == before)
        return true;
    if (!ini::saveIniFile(m_path, *doc))
        return false;
    m_cache.reset();
    return true;
}

bool SettingsStore::save(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    if (NormalSection(section).isEmpty())
        return false;
    return change([&](ini::IniDocument& doc) {
        return readsAlready(doc, section, key, value, std::nullopt)
            || doc.setValue(fileSection(doc, NormalSection(inDoc(doc, section))), inDoc(doc, key),
                            storedForm(inDoc(doc, value)));
    });
}

bool SettingsStore::saveText(const QByteArray& section, const QByteArray& key, const QString& value)
{
    QList<Value> refused;
    return saveAll({{section, key, QByteArray(), value}}, &refused) && refused.isEmpty();
}

bool SettingsStore::saveAll(const QList<Value>& values, QList<Value>* refused)
{
    QList<Value> left;
    const bool ok = change([&](ini::IniDocument& doc) {
        left.clear();
        for (const Value& v : values) {
            if (readsAlready(doc, v.section, v.key, v.value, v.text))
                continue;
            // Converting the document first keeps the section's name as the file spells it.
            const QByteArray value = v.text ? textInDoc(doc, *v.text) : inDoc(doc, v.value);
            const QByteArray s = NormalSection(inDoc(doc, v.section));
            if (s.isEmpty() || !doc.setValue(fileSection(doc, s), inDoc(doc, v.key), storedForm(value)))
                left.append(v);
        }
        return true;
    });
    if (refused)
        *refused = ok ? left : values;
    return ok;
}

bool SettingsStore::removeKey(const QByteArray& section, const QByteArray& key)
{
    return change([&](ini::IniDocument& doc) {
        const QByteArray s = NormalSection(inDoc(doc, section));
        for (const QByteArray& name : doc.sectionNames()) {
            if (doc.sameName(NormalSection(name), s))
                doc.removeKey(name, inDoc(doc, key));
        }
        return true;
    });
}

bool SettingsStore::removeSection(const QByteArray& section)
{
    if (NormalSection(section).isEmpty())
        return false;
    return change([&](ini::IniDocument& doc) {
        const QByteArray s = NormalSection(inDoc(doc, section));
        for (const QByteArray& name : doc.sectionNames()) {
            if (doc.sameName(NormalSection(name), s) || isNestedIn(doc, name, s))
                doc.removeSection(name);
        }
        return true;
    });
}

}
