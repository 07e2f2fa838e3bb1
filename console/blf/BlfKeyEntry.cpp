/*
 * Splits a stored key value into its two pieces and derives the key's kind from the first.
 */
#include "console/blf/BlfKeyEntry.h"

#include "console/core/Conversions.h"

namespace pultora {

BlfKeyEntry BlfKeyEntry::parse(const QByteArray& value)
{
    static const QByteArray separator(1, '\x7F');
    BlfKeyEntry e;
    e.number = Get_Piece(value, separator, 1);
    e.name = Get_Piece(value, separator, 2);
    // An empty number leaves the kind Free, even when a name is present.
    if (e.number == "XXX") {
        e.kind = Kind::Caption;
        e.number.clear();
    } else if (!e.number.isEmpty()) {
        e.kind = Kind::Number;
    }
    return e;
}

} // namespace pultora
