#pragma once
// Registry values as text, with the answers of the registry exports.
#include "platform/registry/RegistryStore.h"
#include <QByteArray>

namespace pultora::kuv {

// A text or multi-text value up to its first zero byte (of at most 1024
// bytes), a 32-bit number as signed decimal text, anything else empty.
QByteArray regValueText(const reg::RegistryStore& store, uint32_t root, const QByteArray& subkey,
                        const QByteArray& name);

// Writes a text value, creating the key and its parents; 1 when written,
// 0 when the key could not be made, the value is longer than 2047 bytes or
// the write failed.
int32_t setRegValueText(reg::RegistryStore& store, uint32_t root, const QByteArray& subkey,
                        const QByteArray& name, const QByteArray& value);

// 0 when the key cannot be opened (as when deleted), else the deletion's code.
int32_t deleteRegKey(reg::RegistryStore& store, uint32_t root, const QByteArray& subkey);

// The open's code when the key cannot be opened, else the deletion's code.
int32_t deleteRegValue(reg::RegistryStore& store, uint32_t root, const QByteArray& subkey,
                       const QByteArray& name);

} // namespace pultora::kuv
