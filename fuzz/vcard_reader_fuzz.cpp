// The vCard reader and the field mapping over any bytes a contact file may hold.
#include "platform/contacts/ContactItem.h"
#include "platform/contacts/ItemRestriction.h"
#include "platform/contacts/VCardReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const pultora::contacts::VCardFile file = pultora::contacts::ReadVCards(bytes);
    if (!file.ok() && !file.cards.isEmpty())
        __builtin_trap(); // a damaged file gives no cards
    for (const pultora::contacts::VCard& card : file.cards) {
        const pultora::contacts::ContactItem item = pultora::contacts::ContactItemFromCard(card);
        for (const pultora::contacts::VCardProperty& p : card.properties) {
            (void)p.components();
            (void)p.preference();
        }
        (void)item;
    }
    // The same bytes as a search filter.
    if (const auto r = pultora::contacts::ItemRestriction::parse(QString::fromUtf8(bytes)))
        (void)r->admits(pultora::contacts::ContactItem());
    return 0;
}
