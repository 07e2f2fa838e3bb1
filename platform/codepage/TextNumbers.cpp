#include "platform/codepage/TextNumbers.h"

#include <cmath>
#include <limits>

namespace pultora {

QByteArray Get_Piece(const QByteArray& text, const QByteArray& delim, int n)
{
    if (n < 1 || text.isEmpty())
        return QByteArray();
    // An empty delimiter would match at once without moving start, so the whole text counts as
    // piece 1 instead.
    if (delim.isEmpty())
        return n == 1 ? text : QByteArray();
    qsizetype start = 0;
    for (int piece = 1;; ++piece) {
        const qsizetype end = text.indexOf(delim, start);
        // With "a;b", ";" and n = 2, the first pass moves start to 2; the second finds no
        // delimiter, and length -1 takes the rest, "b".
        if (piece == n)
            return text.mid(start, end < 0 ? -1 : end - start);
        if (end < 0)
            return QByteArray();
        start = end + delim.size();
    }
}

namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

// Stops at the first character that is no digit of the base: "&O78" gives 7, and "&H" alone gives
// 0. Summing in a double means long input does not wrap as an int would, so "&HFFFF" is 65535.
double radixValue(const QByteArray& s, int pos, int base)
{
    double value = 0;
    for (; pos < s.size(); ++pos) {
        const int d = digitValue(s[pos], base);
        if (d < 0)
            break;
        value = value * base + d;
    }
    return value;
}

} // namespace

double Val(const QByteArray& text)
{
    QByteArray s;
    s.reserve(text.size());
    // Blanks go before any parsing, so "1 000" reads as 1000 and "& H10" as 16.
    for (char c : text)
        if (!isSkipped(c))
            s += c;

    if (s.size() >= 2 && s[0] == '&') {
        const char p = s[1];
        if (p == 'H' || p == 'h')
            return radixValue(s, 2, 16);
        if (p == 'O' || p == 'o')
            return radixValue(s, 2, 8);
        return 0;
    }

    // The longest leading part that forms sign, digits, "." digits, exponent.
    int i = 0;
    QByteArray number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    int mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        number += s[i++];
        ++mantissaDigits;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && isDigit(s[i])) {
            number += s[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // The exponent is collected apart and joined only if it has digits. "1D2" becomes "1e2"
        // and gives 100; "5E+" stays 5.
        int j = i + 1;
        QByteArray exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        int expDigits = 0;
        while (j < s.size() && isDigit(s[j])) {
            exponent += s[j++];
            ++expDigits;
        }
        if (expDigits > 0)
            number += exponent;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);   // C locale: "." whatever the user's locale
    if (ok)
        return v;
    // Out of range: keep the sign and the magnitude's direction.
    return number.startsWith('-') ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
}

int ValInt(const QByteArray& text)
{
    const double r = std::nearbyint(Val(text));
    if (std::isnan(r))
        return 0;
    // Clamping must come before the cast, since converting a double outside the int range is
    // undefined. An infinity from Val ends at a limit here too.
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

} // namespace pultora
