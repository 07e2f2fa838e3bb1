/*
 * Turns a range filter into a field name with bounds and tests contacts against them. Parsing
 * walks the text once with a cursor, each step taking one token, and gives up at the first token
 * that does not fit. Parsing and testing look names up in the same table, so a filter that parses
 * names a field the test can find.
 */
#include "platform/contacts/ItemRestriction.h"

namespace pultora::contacts {
namespace {

// Holds a reference to the filter, so the text must outlive the cursor. The readers skip blanks
// before their token; a failed one may leave the position moved, and parse then gives up rather
// than trying another form.
struct Cursor {
    const QString& s;
    qsizetype at = 0;

    void blanks()
    {
        while (at < s.size() && s[at] == u' ')
            ++at;
    }
    bool literal(QLatin1String word, Qt::CaseSensitivity cs = Qt::CaseSensitive)
    {
        blanks();
        if (QStringView(s).mid(at, word.size()).compare(word, cs) != 0)
            return false;
        at += word.size();
        return true;
    }
    std::optional<QString> field()
    {
        blanks();
        if (at >= s.size() || s[at] != u'[')
            return std::nullopt;
        const qsizetype close = s.indexOf(u']', at);
        if (close < 0)
            return std::nullopt;
        QString name = s.mid(at + 1, close - at - 1);
        at = close + 1;
        return name;
    }
    std::optional<QString> quoted()
    {
        blanks();
        if (at >= s.size() || s[at] != u'"')
            return std::nullopt;
        QString value;
        // A doubled quote stands for one and reading goes on; a single quote ends the value. The
        // text "O""Neil" yields O"Neil. Without a closing quote the loop runs out and nothing is
        // returned.
        for (++at; at < s.size(); ++at) {
            if (s[at] != u'"') {
                value += s[at];
                continue;
            }
            if (at + 1 < s.size() && s[at + 1] == u'"') {
                value += u'"';
                ++at;
                continue;
            }
            ++at;
            return value;
        }
        return std::nullopt;
    }
    bool atEnd()
    {
        blanks();
        return at == s.size();
    }
};

} // namespace

std::optional<QString> ContactField(const ContactItem& item, const QString& field)
{
    const struct {
        const char* name;
        const QString ContactItem::*member;
    } fields[] = {
        {"LastName", &ContactItem::LastName},
        {"FirstName", &ContactItem::FirstName},
        {"Title", &ContactItem::Title},
        {"CompanyName", &ContactItem::CompanyName},
        {"BusinessAddressStreet", &ContactItem::BusinessAddressStreet},
        {"BusinessAddressCity", &ContactItem::BusinessAddressCity},
        {"BusinessAddressPostalCode", &ContactItem::BusinessAddressPostalCode},
        {"MailingAddressPostalCode", &ContactItem::MailingAddressPostalCode},
        {"BusinessTelephoneNumber", &ContactItem::BusinessTelephoneNumber},
        {"HomeTelephoneNumber", &ContactItem::HomeTelephoneNumber},
        {"MobileTelephoneNumber", &ContactItem::MobileTelephoneNumber},
        {"Email1Address", &ContactItem::Email1Address},
        {"FolderName", &ContactItem::FolderName},
    };
    for (const auto& f : fields)
        if (field.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return item.*(f.member);
    return std::nullopt;
}

std::optional<ItemRestriction> ItemRestriction::parse(const QString& filter)
{
    Cursor c{filter};
    ItemRestriction r;
    const auto field = c.field();
    // The empty contact serves only to check that the name is known; its value is not used.
    if (!field || !ContactField(ContactItem(), *field) || !c.literal(QLatin1String(">=")))
        return std::nullopt;
    const auto low = c.quoted();
    if (!low)
        return std::nullopt;
    r.field = *field;
    r.low = *low;
    if (c.atEnd())
        return r;
    if (!c.literal(QLatin1String("And"), Qt::CaseInsensitive))
        return std::nullopt;
    const auto field2 = c.field();
    // Both bounds must name the same field, though case may differ: [LastName] with [lastname]
    // passes.
    if (!field2 || field2->compare(*field, Qt::CaseInsensitive) != 0 || !c.literal(QLatin1String("<")))
        return std::nullopt;
    const auto high = c.quoted();
    if (!high || !c.atEnd())
        return std::nullopt;
    r.high = *high;
    return r;
}

bool ItemRestriction::admits(const ContactItem& item) const
{
    const std::optional<QString> v = ContactField(item, field);
    if (!v)
        return false;
    // Low is inclusive and high exclusive: with low "M" and high "N", "Meyer" and "m" pass, "N"
    // does not.
    if (v->compare(low, Qt::CaseInsensitive) < 0)
        return false;
    return !high || v->compare(*high, Qt::CaseInsensitive) < 0;
}

}
