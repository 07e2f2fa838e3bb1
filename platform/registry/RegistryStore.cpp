#include "platform/registry/RegistryStore.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/IniNames.h"
#include <QDir>
#include <QList>
#include <optional>
#include <utility>

namespace pultora::reg {

namespace {

const char* rootName(uint32_t root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    case HKEY_PERFORMANCE_DATA: return "HKEY_PERFORMANCE_DATA";
    case HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
    case HKEY_DYN_DATA: return "HKEY_DYN_DATA";
    default: return nullptr;
    }
}

// Bytes that must not reach the store file as they are go in as "%XX".
QByteArray percentEncode(const QByteArray& bytes, bool (*mustEscape)(unsigned char))
{
    QByteArray out;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (mustEscape(u)) {
            out += '%';
            out += QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        } else {
            out += c;
        }
    }
    return out;
}

// Names go into the store file percent-encoded wherever a byte could change
// how the line reads back (line breaks, "=", brackets, comment marks, blanks
// that trimming would take, the separator).
QByteArray escapeName(const QByteArray& name)
{
    return percentEncode(name, [](unsigned char u) {
        return u <= 0x20 || u == 0x7F || u == '%' || u == '=' || u == '[' || u == ']' || u == ';'
            || u == '@' || u == '\\' || u == '"' || u == '\'';
    });
}

QByteArray escapeData(const QByteArray& data)
{
    return percentEncode(data, [](unsigned char u) { return u < 0x20 || u == 0x7F || u == '%'; });
}

// The value line: "<type>:<data>"; the default value has the name "@".
QByteArray valueKey(const QByteArray& name)
{
    return name.isEmpty() ? QByteArray("@") : escapeName(name);
}

std::optional<RegValue> decodeValue(const QByteArray& raw)
{
    const qsizetype colon = raw.indexOf(':');
    if (colon <= 0)
        return std::nullopt;
    bool ok = false;
    RegValue v;
    v.type = raw.left(colon).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    v.data = QByteArray::fromPercentEncoding(raw.mid(colon + 1));
    return v;
}

// The section of a key: the root's name and the encoded path parts, or
// nothing for an unknown root. Empty parts (doubled or outer "\") drop out.
std::optional<QByteArray> sectionOf(uint32_t root, const QByteArray& subkey, QList<QByteArray>* parents = nullptr)
{
    const char* r = rootName(root);
    if (!r)
        return std::nullopt;
    QByteArray section = r;
    for (const QByteArray& part : subkey.split('\\')) {
        if (part.isEmpty())
            continue;
        if (parents)
            parents->append(section);
        section += '\\' + escapeName(part);
    }
    return section;
}

bool hasSubkeys(const ini::IniDocument& doc, const QByteArray& section)
{
    const QByteArray prefix = ini::foldName(section + '\\');
    for (const QByteArray& s : doc.sectionNames()) {
        if (ini::foldName(s).startsWith(prefix))
            return true;
    }
    return false;
}

// A key exists with its section, and also as the parent of one (a store
// edited by hand may leave parents out).
bool keyExists(const ini::IniDocument& doc, uint32_t root, const QByteArray& section)
{
    return section == rootName(root) || doc.hasSection(section) || hasSubkeys(doc, section);
}

// A key's section and the store file as it stands, or the error that ends the
// call first: an unknown root, an unreadable store, or (when the key must
// exist) a missing key.
struct KeyInStore {
    int32_t error = ERROR_SUCCESS;
    QByteArray section;
    ini::IniDocument doc;
};

KeyInStore lookUp(const QString& file, uint32_t root, const QByteArray& subkey, bool mustExist,
                  QList<QByteArray>* parents = nullptr)
{
    KeyInStore k;
    const auto section = sectionOf(root, subkey, parents);
    if (!section) {
        k.error = ERROR_INVALID_HANDLE;
        return k;
    }
    k.section = *section;
    auto doc = ini::loadIniFile(file);
    if (!doc) {
        k.error = ERROR_CANTREAD;
        return k;
    }
    k.doc = std::move(*doc);
    if (mustExist && !keyExists(k.doc, root, k.section))
        k.error = ERROR_FILE_NOT_FOUND;
    return k;
}

int32_t saved(const QString& file, const ini::IniDocument& doc)
{
    return ini::saveIniFile(file, doc) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

} // namespace

RegistryStore::RegistryStore(QString file) : m_file(std::move(file)) {}

QString RegistryStore::defaultPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return base + "/Pultora/registry.ini";
}

RegValue RegistryStore::text(const QByteArray& s, uint32_t type)
{
    return RegValue{type, s + '\0'};
}

RegValue RegistryStore::dword(uint32_t v)
{
    QByteArray d(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        d[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return RegValue{REG_DWORD, d};
}

int32_t RegistryStore::openKey(uint32_t root, const QByteArray& subkey) const
{
    return lookUp(m_file, root, subkey, true).error;
}

int32_t RegistryStore::queryValue(uint32_t root, const QByteArray& subkey, const QByteArray& name, RegValue* out) const
{
    const KeyInStore k = lookUp(m_file, root, subkey, false);
    if (k.error != ERROR_SUCCESS)
        return k.error;
    const auto raw = k.doc.rawValue(k.section, valueKey(name));
    const auto value = raw ? decodeValue(*raw) : std::nullopt;
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    if (out)
        *out = *value;
    return ERROR_SUCCESS;
}

int32_t RegistryStore::createKey(uint32_t root, const QByteArray& subkey)
{
    QList<QByteArray> parents;
    KeyInStore k = lookUp(m_file, root, subkey, false, &parents);
    if (k.error != ERROR_SUCCESS)
        return k.error;
    if (keyExists(k.doc, root, k.section))
        return ERROR_SUCCESS;
    parents.removeFirst(); // the root needs no section
    parents.append(k.section);
    for (const QByteArray& s : std::as_const(parents))
        k.doc.addSection(s);
    return saved(m_file, k.doc);
}

int32_t RegistryStore::setValue(uint32_t root, const QByteArray& subkey, const QByteArray& name, const RegValue& value)
{
    KeyInStore k = lookUp(m_file, root, subkey, true);
    if (k.error != ERROR_SUCCESS)
        return k.error;
    const QByteArray line = QByteArray::number(value.type) + ':' + escapeData(value.data);
    if (!k.doc.setValue(k.section, valueKey(name), line))
        return ERROR_CANTWRITE;
    return saved(m_file, k.doc);
}

int32_t RegistryStore::deleteKey(uint32_t root, const QByteArray& subkey)
{
    // The root itself is refused before the store is read.
    const auto section = sectionOf(root, subkey);
    if (section && *section == rootName(root))
        return ERROR_ACCESS_DENIED;
    KeyInStore k = lookUp(m_file, root, subkey, false);
    if (k.error != ERROR_SUCCESS)
        return k.error;
    if (hasSubkeys(k.doc, k.section))
        return ERROR_ACCESS_DENIED;
    if (!k.doc.removeSection(k.section))
        return ERROR_FILE_NOT_FOUND;
    return saved(m_file, k.doc);
}

int32_t RegistryStore::deleteValue(uint32_t root, const QByteArray& subkey, const QByteArray& name)
{
    KeyInStore k = lookUp(m_file, root, subkey, true);
    if (k.error != ERROR_SUCCESS)
        return k.error;
    if (!k.doc.removeKey(k.section, valueKey(name)))
        return ERROR_FILE_NOT_FOUND;
    return saved(m_file, k.doc);
}

} // namespace pultora::reg
