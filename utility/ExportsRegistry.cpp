// Exports: registry values as text.
#include "utility/kuvsoft.h"
#include "utility/CountedText.h"
#include "utility/RegistryText.h"

using namespace pultora;
using namespace pultora::kuv;

namespace {

// The value name "*" stands for the default value; the caller's name then
// reads as the empty text.
QByteArray valueName(char* name)
{
    const QByteArray n = zeroArg(name);
    if (n == "*") {
        writeBack(name, QByteArray());
        return QByteArray();
    }
    return n;
}

// Each export opens its own store on the default path, so these functions share no store object
// between calls.
reg::RegistryStore store()
{
    return reg::RegistryStore(reg::RegistryStore::defaultPath());
}

} // namespace

extern "C" {

char* GET_REG_VALUE(const int32_t* root, const char* subkey, char* name)
{
    if (!root)
        return nullptr;
    // The name is resolved before the store is read, so a "*" in the caller's buffer is emptied
    // even when the key or value turns out to be missing.
    const QByteArray n = valueName(name);
    return textResult(regValueText(store(), static_cast<uint32_t>(*root), zeroArg(subkey), n));
}

int32_t SET_REG_VALUE(const int32_t* root, const char* subkey, char* name, const char* value)
{
    if (!root)
        return 0;
    const QByteArray n = valueName(name);
    reg::RegistryStore s = store();
    // Root handles such as 0x80000002 are negative as int32_t; the cast gives back the unsigned
    // bit pattern the store functions take.
    return setRegValueText(s, static_cast<uint32_t>(*root), zeroArg(subkey), n, zeroArg(value));
}

int32_t DEL_REG_KEY(const int32_t* root, const char* subkey)
{
    if (!root)
        return 0;
    reg::RegistryStore s = store();
    return deleteRegKey(s, static_cast<uint32_t>(*root), zeroArg(subkey));
}

// This export answers with registry codes, so a null root must give an error code; the 0 that
// DEL_REG_KEY gives would read as ERROR_SUCCESS here.
int32_t DEL_REG_VALUE(const int32_t* root, const char* subkey, char* name)
{
    if (!root)
        return reg::ERROR_INVALID_HANDLE;
    const QByteArray n = valueName(name);
    reg::RegistryStore s = store();
    return deleteRegValue(s, static_cast<uint32_t>(*root), zeroArg(subkey), n);
}

} // extern "C"
