/*
 * Reads, writes and deletes registry values for the exports, on a store that the caller opens and
 * owns. Reading and deleting first open the key and stop if that fails, while writing creates it.
 * Reading answers with an empty text for a failure as well as for an empty value, so its callers
 * cannot tell the two apart.
 */
#include "utility/RegistryText.h"

namespace pultora::kuv {

using namespace reg;

QByteArray regValueText(const RegistryStore& store, uint32_t root, const QByteArray& subkey,
                        const QByteArray& name)
{
    if (store.openKey(root, subkey) != ERROR_SUCCESS)
        return QByteArray();
    RegValue v;
    if (store.queryValue(root, subkey, name, &v) != ERROR_SUCCESS)
        return QByteArray();
    switch (v.type) {
    case REG_SZ:
    case REG_MULTI_SZ: {
        // The cut comes before the search for the zero byte. Of a multi-text value only the first
        // string is returned: "a", zero, "b", zero, zero gives "a".
        const QByteArray buffer = v.data.left(1024);
        const qsizetype zero = buffer.indexOf('\0');
        return zero < 0 ? buffer : buffer.left(zero);
    }
    case REG_DWORD: {
        if (v.data.size() < 4)
            return QByteArray();
        uint32_t n = 0;
        // The bytes are stored lowest first, so the loop starts at the top one: 01 02 00 00 gives
        // 513, and FF FF FF FF gives "-1" after the signed cast. Without the unsigned char cast, a
        // byte from 0x80 up would spread its sign over the higher bits.
        for (int i = 3; i >= 0; --i)
            n = n << 8 | static_cast<unsigned char>(v.data[i]);
        return QByteArray::number(static_cast<int32_t>(n));
    }
    default:
        return QByteArray();
    }
}

int32_t setRegValueText(RegistryStore& store, uint32_t root, const QByteArray& subkey,
                        const QByteArray& name, const QByteArray& value)
{
    // The length is tested before the key is created, so a value that is too long leaves no new
    // key behind.
    if (value.size() > 2047)
        return 0;
    if (store.createKey(root, subkey) != ERROR_SUCCESS)
        return 0;
    return store.setValue(root, subkey, name, RegistryStore::text(value)) == ERROR_SUCCESS ? 1 : 0;
}

int32_t deleteRegKey(RegistryStore& store, uint32_t root, const QByteArray& subkey)
{
    if (store.openKey(root, subkey) != ERROR_SUCCESS)
        return 0;
    return store.deleteKey(root, subkey);
}

int32_t deleteRegValue(RegistryStore& store, uint32_t root, const QByteArray& subkey, const QByteArray& name)
{
    if (const int32_t open = store.openKey(root, subkey); open != ERROR_SUCCESS)
        return open;
    return store.deleteValue(root, subkey, name);
}

} // namespace pultora::kuv
