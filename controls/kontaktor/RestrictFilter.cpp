/*
 * Prepares the text for the contact searches and keeps no state. make_Restrict_Filter edits its
 * argument, so callers read the text for their own prefix test after the call.
 */
#include "controls/kontaktor/RestrictFilter.h"

#include "platform/codepage/Cp1252.h"

namespace kontaktor {

QString make_Restrict_Filter(const QString& fieldName, QString& text)
{
    // One character's own upper case: "ß" stays one character, as the text's length must.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    // Only one star goes: "B**" keeps one, and a lone "*" becomes empty.
    if (text.endsWith(u'*'))
        text.chop(1);
    if (text.isEmpty())
        return QString();
    const int code = pultora::codepage::fromUnicode(text[0].unicode());
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    QString filter = fieldName + QStringLiteral(" >= \"") + quoted + u'"';
    // "Y" (89) still gets the bound "Z" (90); "Z" gets none.
    if (code >= 0 && code + 1 <= 90)
        filter += QStringLiteral(" And ") + fieldName + QStringLiteral(" < \"") + QChar(code + 1) + u'"';
    return filter;
}

QString clean_Phone(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value)
        if (c != u'a' && c != u'A')
            out += c;
    return out;
}

} // namespace kontaktor
