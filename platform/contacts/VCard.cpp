/*
 * Answers questions about card properties already read: their text, parts, types and preference.
 * Values stay escaped in raw and are resolved at each call, after any splitting, so an escaped
 * separator does not split a value.
 */
#include "platform/contacts/VCard.h"

namespace pultora::contacts {
namespace {

QString unescape(QStringView s)
{
    if (!s.contains(u'\\'))
        return s.toString();
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == s.size()) {
            out += c;
            continue;
        }
        const QChar n = s[++i];
        if (n == u'n' || n == u'N')
            out += u'\n';
        else if (n == u'\\' || n == u';' || n == u',' || n == u':')
            out += n;
        else
            out += c, out += n; // not an escape: a path such as C:\dir stays whole
    }
    return out;
}

} // namespace

QString VCardProperty::text() const { return unescape(raw); }

QStringList VCardProperty::components() const
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // Steps over the escaped character, so its ";" does not split: "Doe;John\;Jr" gives "Doe"
        // and "John;Jr".
        if (raw[i] == u'\\') {
            ++i;
        } else if (raw[i] == u';') {
            parts << unescape(QStringView(raw).mid(start, i - start));
            start = i + 1;
        }
    }
    parts << unescape(QStringView(raw).mid(start));
    return parts;
}

QString VCardProperty::component(int index) const
{
    const QStringList parts = components();
    return index >= 0 && index < parts.size() ? parts[index] : QString();
}

bool VCardProperty::hasType(const QString& type) const
{
    for (const auto& p : params) {
        if (p.first != QLatin1String("TYPE"))
            continue;
        // 3.0 and 4.0 list several types in one value: TYPE=work,voice or TYPE="work,voice".
        for (QStringView t : QStringView(p.second).split(u','))
            if (t.trimmed().compare(type, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

int VCardProperty::preference() const
{
    // Starting at 101 also bounds the range: PREF=100 counts, while PREF=0 and PREF=150 are
    // ignored.
    constexpr int kNotPreferred = 101;
    int best = kNotPreferred;
    for (const auto& p : params) {
        if (p.first == QLatin1String("PREF")) {
            bool ok = false;
            const int n = p.second.trimmed().toInt(&ok);
            if (ok && n >= 1 && n < best)
                best = n;
        }
    }
    // A numeric PREF wins; TYPE=pref counts only when no usable number was found.
    if (best == kNotPreferred && hasType(QStringLiteral("pref")))
        best = 1;
    return best;
}

// The match is exact, so name must be upper case as stored. The pointer leads into properties and
// holds only while that list is unchanged.
const VCardProperty* VCard::first(const QString& name) const
{
    for (const VCardProperty& p : properties)
        if (p.name == name)
            return &p;
    return nullptr;
}

QList<const VCardProperty*> VCard::all(const QString& name) const
{
    QList<const VCardProperty*> out;
    for (const VCardProperty& p : properties)
        if (p.name == name)
            out << &p;
    return out;
}

}
