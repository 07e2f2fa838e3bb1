#include "platform/contacts/ContactItem.h"

namespace pultora::contacts {
namespace {

// The property of the list that the card prefers most; the first written among equals.
const VCardProperty* preferred(const QList<const VCardProperty*>& props)
{
    const VCardProperty* best = nullptr;
    for (const VCardProperty* p : props)
        if (!best || p->preference() < best->preference())
            best = p;
    return best;
}

QList<const VCardProperty*> ofType(const QList<const VCardProperty*>& props, const QString& type)
{
    QList<const VCardProperty*> out;
    for (const VCardProperty* p : props)
        if (p->hasType(type))
            out << p;
    return out;
}

QString phoneText(const VCardProperty* p)
{
    if (!p)
        return {};
    QString t = p->text().trimmed();
    if (t.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) {
        t = t.mid(4);
        // The URI's parameters (";ext=12", ";phone-context=...") are not digits
        // that can be dialled as part of the number.
        if (const qsizetype semicolon = t.indexOf(u';'); semicolon >= 0)
            t.truncate(semicolon);
        t = t.trimmed();
    }
    return t;
}

// A number that says nothing of where it rings: no TYPE, or only "voice"
// (every number's default) and "pref". Fax, pager, text and the like are typed.
bool isUntypedVoice(const VCardProperty* p)
{
    for (const auto& param : p->params) {
        if (param.first != QLatin1String("TYPE"))
            continue;
        for (QStringView t : QStringView(param.second).split(u',')) {
            t = t.trimmed();
            if (!t.isEmpty() && t.compare(u"voice", Qt::CaseInsensitive) != 0
                && t.compare(u"pref", Qt::CaseInsensitive) != 0)
                return false;
        }
    }
    return true;
}

QString phoneOfType(const QList<const VCardProperty*>& tels, const QString& type)
{
    QList<const VCardProperty*> kind;
    for (const VCardProperty* p : ofType(tels, type))
        if (!p->hasType(QStringLiteral("fax")) && !p->hasType(QStringLiteral("pager")))
            kind << p;
    return phoneText(preferred(kind));
}

} // namespace

ContactItem ContactItemFromCard(const VCard& card)
{
    ContactItem item;
    if (const VCardProperty* n = card.first(QStringLiteral("N"))) {
        const QStringList parts = n->components();
        item.LastName = parts.value(0).trimmed();
        item.FirstName = parts.value(1).trimmed();
        item.Title = parts.value(3).trimmed();
    }
    if (const VCardProperty* fn = card.first(QStringLiteral("FN")))
        item.FormattedName = fn->text().trimmed();
    // Address books write organisations and names they do not split with FN
    // alone (N is optional since 4.0): such a card goes under its whole FN,
    // and a given name from N would only repeat a part of it.
    if (item.LastName.isEmpty() && !item.FormattedName.isEmpty()) {
        item.LastName = item.FormattedName;
        item.FirstName.clear();
    }
    if (const VCardProperty* org = card.first(QStringLiteral("ORG")))
        item.CompanyName = org->component(0).trimmed();

    const QList<const VCardProperty*> adrs = card.all(QStringLiteral("ADR"));
    const VCardProperty* work = preferred(ofType(adrs, QStringLiteral("work")));
    if (work) {
        const QStringList parts = work->components();
        item.BusinessAddressStreet = parts.value(2).trimmed();
        item.BusinessAddressCity = parts.value(3).trimmed();
        item.BusinessAddressPostalCode = parts.value(5).trimmed();
    }
    const VCardProperty* mailing = preferred(adrs);
    if (mailing && mailing->preference() > 100)
        mailing = work ? work : adrs.value(0);
    if (mailing)
        item.MailingAddressPostalCode = mailing->component(5).trimmed();

    const QList<const VCardProperty*> tels = card.all(QStringLiteral("TEL"));
    item.BusinessTelephoneNumber = phoneOfType(tels, QStringLiteral("work"));
    if (item.BusinessTelephoneNumber.isEmpty()) {
        QList<const VCardProperty*> untyped;
        for (const VCardProperty* p : tels)
            if (isUntypedVoice(p))
                untyped << p;
        item.BusinessTelephoneNumber = phoneText(preferred(untyped));
    }
    item.HomeTelephoneNumber = phoneOfType(tels, QStringLiteral("home"));
    item.MobileTelephoneNumber = phoneOfType(tels, QStringLiteral("cell"));

    const QList<const VCardProperty*> emails = card.all(QStringLiteral("EMAIL"));
    if (const VCardProperty* e = preferred(emails))
        item.Email1Address = e->text().trimmed();
    for (const VCardProperty* e : emails)
        item.Emails << e->text().trimmed();
    if (const VCardProperty* p = card.first(QStringLiteral("CALURI")))
        item.CalendarUri = p->text().trimmed();
    if (const VCardProperty* p = card.first(QStringLiteral("FBURL")))
        item.FreeBusyUrl = p->text().trimmed();
    return item;
}

}
