#pragma once
// A per-user registry: keys under the predefined roots, each holding typed
// values and a default (unnamed) value. Key and value names match without
// regard to case. Key paths are data inside one store file (an INI file with
// a section per key), never paths of the file system. Every change rewrites
// the file atomically.
#include "platform/registry/RegistryTypes.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace pultora::reg {

struct RegValue {
    uint32_t type = REG_NONE;
    QByteArray data; // as Windows keeps it: texts with their zero byte, DWORD as 4 bytes little-endian
};

class RegistryStore {
public:
    explicit RegistryStore(QString file);

    // $XDG_CONFIG_HOME/Pultora/registry.ini (~/.config when unset).
    static QString defaultPath();

    // Subkeys are "\"-separated paths below root; an empty path is the root
    // itself. The empty value name is the key's default value. Answers are
    // Windows error codes: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND for a missing
    // key or value, ERROR_INVALID_HANDLE for an unknown root,
    // ERROR_CANTREAD/ERROR_CANTWRITE when the store file fails.
    int32_t openKey(uint32_t root, const QByteArray& subkey) const;
    int32_t queryValue(uint32_t root, const QByteArray& subkey, const QByteArray& name, RegValue* out) const;
    int32_t createKey(uint32_t root, const QByteArray& subkey);     // with every missing parent
    int32_t setValue(uint32_t root, const QByteArray& subkey, const QByteArray& name, const RegValue& value); // key must exist
    int32_t deleteKey(uint32_t root, const QByteArray& subkey);     // ERROR_ACCESS_DENIED while it has subkeys
    int32_t deleteValue(uint32_t root, const QByteArray& subkey, const QByteArray& name);

    // Helpers for the common value kinds.
    static RegValue text(const QByteArray& s, uint32_t type = REG_SZ); // adds the zero byte
    static RegValue dword(uint32_t v);

private:
    QString m_file;
};

} // namespace pultora::reg
