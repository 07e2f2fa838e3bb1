#include "console/ldap/LdapText.h"

#include <QByteArrayList>

namespace pultora {
namespace {

bool isAsciiAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool isKeyString(const QByteArray& s)
{
    if (s.isEmpty() || !isAsciiAlpha(s[0]))
        return false;
    for (char c : s)
        if (!(isAsciiAlpha(c) || isAsciiDigit(c) || c == '-'))
            return false;
    return true;
}

bool isNumericOid(const QByteArray& s)
{
    const QList<QByteArray> numbers = s.split('.');
    if (numbers.size() < 2)
        return false;
    for (const QByteArray& n : numbers) {
        if (n.isEmpty() || (n.size() > 1 && n[0] == '0'))
            return false;
        for (char c : n)
            if (!isAsciiDigit(c))
                return false;
    }
    return true;
}

} // namespace

QByteArray ConvertUmlauts(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (static_cast<unsigned char>(c)) {
        case 0xE4: out += "ae"; break;
        case 0xFC: out += "ue"; break;
        case 0xF6: out += "oe"; break;
        case 0xDF: out += "ss"; break;
        case 0xC4: out += "Ae"; break;
        case 0xDC: out += "Ue"; break;
        case 0xD6: out += "Oe"; break;
        default: out += c; break;
        }
    }
    return out;
}

QByteArray EscapeFilterValue(const QByteArray& text)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\' || c == '\0') {
            const auto b = static_cast<unsigned char>(c);
            out += '\\';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

bool IsAttributeDescription(const QByteArray& name)
{
    const QList<QByteArray> parts = name.split(';');
    if (!isKeyString(parts[0]) && !isNumericOid(parts[0]))
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].isEmpty())
            return false;
        for (char c : parts[i])
            if (!(isAsciiAlpha(c) || isAsciiDigit(c) || c == '-'))
                return false;
    }
    return true;
}

} // namespace pultora
