// Arbitrary bytes as one stored value of the per-user key file, and a number
// and a name as the key editing stores them. A value splits into a number and
// a name at character 127, neither holding it; a stored key that its file
// keeps as written reads back as the number and name it was stored with.
#include "console/blf/BlfKeyEntry.h"
#include "console/blf/BlfKeyStore.h"
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniNames.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

namespace {

using pultora::BlfKeyEntry;

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QByteArray number = bytes(in.ConsumeRandomLengthString(32));
    const QByteArray name = bytes(in.ConsumeRandomLengthString(64));
    const QByteArray value = bytes(in.ConsumeRemainingBytesAsString());

    const BlfKeyEntry e = BlfKeyEntry::parse(value);
    check(!e.number.contains('\x7F') && !e.name.contains('\x7F'));
    check(e.number.size() + e.name.size() <= value.size());
    check((e.kind == BlfKeyEntry::Kind::Caption) == (value.startsWith("XXX\x7F") || value == "XXX"));
    check((e.kind == BlfKeyEntry::Kind::Number) == !e.number.isEmpty());
    if (!value.contains('\x7F') && e.kind != BlfKeyEntry::Kind::Caption)
        check(e.number == value && e.name.isEmpty());

    // Stored through the key file as the key editing stores it, read back as
    // the pages read it (at most 254 bytes).
    const QByteArray stored = pultora::blfkeys::entryValue(number, name);
    pultora::ini::IniDocument doc = pultora::ini::IniDocument::parse("[BLF1]\r\n0=\r\n");
    if (!doc.setValue("BLF1", "7", stored)) {
        check(stored.contains('\r') || stored.contains('\n'));
        return 0;
    }
    const auto doc2 = pultora::ini::IniDocument::parse(doc.serialize());
    const QByteArray read = doc2.value("BLF1", "7").value_or(QByteArray()).left(254);
    const BlfKeyEntry back = BlfKeyEntry::parse(read);
    const bool keptAsWritten = pultora::ini::cookValue(stored) == stored && stored.size() <= 254;
    if (keptAsWritten && !number.contains('\x7F') && !name.contains('\x7F') && !number.isEmpty()
        && number != "XXX") {
        check(back.kind == BlfKeyEntry::Kind::Number);
        check(back.number == number && back.name == name);
    }
    return 0;
}
