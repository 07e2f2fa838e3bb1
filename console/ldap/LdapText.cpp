/*
 * Prepares text for an LDAP filter and decides which attribute names may go into one. Values are
 * rewritten, whereas names are only accepted or refused. The umlaut step works on QString
 * characters, so it has to run before the text is encoded to the UTF-8 bytes that the escaping
 * step takes. No function here keeps state.
 */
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
        // A lone "0" is a valid part, while "05" is not.
        if (n.isEmpty() || (n.size() > 1 && n[0] == '0'))
            return false;
        for (char c : n)
            if (!isAsciiDigit(c))
                return false;
    }
    return true;
}

} // namespace

QString ConvertUmlauts(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'ä': out += u"ae"; break;
        case u'ü': out += u"ue"; break;
        case u'ö': out += u"oe"; break;
        case u'ß': out += u"ss"; break;
        case u'Ä': out += u"Ae"; break;
        case u'Ü': out += u"Ue"; break;
        case u'Ö': out += u"Oe"; break;
        default: out += c; break;
        }
    }
    return out;
}

QByteArray EscapeFilterValue(const QByteArray& utf8)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    out.reserve(utf8.size() + 8);
    for (char c : utf8) {
        // The backslash is in the set because it introduces an escape itself: "a(b" becomes
        // "a\28b", and a typed "\28" becomes "\5c28", which stays literal text.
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
    // split gives at least one part, so parts[0] exists even for an empty name, which both checks
    // then refuse.
    const QList<QByteArray> parts = name.split(';');
    if (!isKeyString(parts[0]) && !isNumericOid(parts[0]))
        return false;
    // "cn;lang-de" passes, "cn;" fails on its empty option.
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
