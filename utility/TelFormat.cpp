#include "utility/TelFormat.h"

namespace pultora::kuv {

namespace {

bool dialChar(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '(' || c == ')';
}

QByteArray keepDialChars(const QByteArray& text)
{
    QByteArray out;
    for (char c : text) {
        if (dialChar(c))
            out += c;
    }
    return out;
}

// The rest of an own-country number lives in a 23-character working text:
// whatever makes it longer loses its end.
constexpr qsizetype kRestLimit = 23;

QByteArray limitRest(const QByteArray& rest)
{
    return rest.left(kRestLimit);
}

} // namespace

QByteArray telFormat(const QByteArray& number, const TelephonyLocation& loc)
{
    const QByteArray cleaned = keepDialChars(number);
    if (!cleaned.startsWith('+'))
        return cleaned;

    // Dialling-rule letters (E, F, G ...) drop out: "00EFG" is "00".
    const QByteArray internationalPrefix = keepDialChars(loc.internationalRule);
    const QByteArray trunkPrefix = keepDialChars(loc.longDistanceRule);
    const QByteArray ownCountry = "+" + loc.country;
    const QByteArray ownArea = "(" + loc.areaCode;

    if (cleaned.startsWith(ownCountry)) {
        QByteArray rest = limitRest(cleaned.mid(ownCountry.size()));
        bool bracketed = rest.startsWith('(');
        if (rest.startsWith(ownArea)) {
            rest = rest.mid(ownArea.size());
            bracketed = false;
        }
        rest = limitRest(rest.replace("(", trunkPrefix));
        rest.replace(")", "");
        return (bracketed ? loc.longDistanceAccess : loc.outsideAccess) + rest;
    }

    QByteArray foreign = cleaned.mid(1);
    foreign.replace("(", "").replace(")", "");
    return loc.outsideAccess + internationalPrefix + foreign;
}

} // namespace pultora::kuv
