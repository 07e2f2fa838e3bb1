/*
 * Stateless helpers that turn raw bytes into hex text, narrow a double to 16 bits and check a
 * dotted address.
 */
#include "console/core/Conversions.h"

#include <cmath>

namespace pultora {

QByteArray HexText(const QByteArray& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 16)
            out += digits[b >> 4];
        out += digits[b & 15];
        out += ':';
    }
    return out;
}

bool RoundInt16(double value, short* out)
{
    // The range is checked after rounding, in the default half-to-even mode: -32768.5 becomes
    // -32768 and fits, 32767.5 becomes 32768 and is refused. NaN needs its own test because both
    // comparisons are false for it.
    const double r = std::nearbyint(value);
    if (std::isnan(r) || r < -32768.0 || r > 32767.0)
        return false;
    *out = static_cast<short>(r);
    return true;
}

} // namespace pultora

namespace pultora {

bool check_IP_Adresse(const QByteArray& address)
{
    for (int n = 1; n <= 4; ++n) {
        const QByteArray piece = Get_Piece(address, ".", n);
        if (piece.trimmed().isEmpty())
            return false;
        const double v = Val(piece);
        if (v > 255 || v < 0)
            return false;
    }
    return true;
}

}
