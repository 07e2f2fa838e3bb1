/*
 * Searches the contact control by last name or company and adds one row per record found to the
 * result list. Both searches run through search(), which asks folder after folder and lets
 * ContactRow turn each record into a row. The row keeps last name, first name and folder index,
 * the three values Show_contact needs to open that contact again.
 */
#include "console/contacts/ContactBook.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/phonebook/ResultListView.h"
#include "platform/com/ComCollection.h"
#include "platform/com/ComDispatch.h"
#include "platform/ui/EventPump.h"

#include <memory>

namespace pultora {
namespace {

constexpr qint32 kGetFolderCount = 0x60030002;
constexpr qint32 kSearchName = 0x60030007;
constexpr qint32 kSearchCompany = 0x60030008;
constexpr qint32 kShowContact = 0x6003000C;

// A property of a record as one column: a tab or line break inside a contact's
// field would shift every later column of the row, so it becomes a blank.
QString columnText(QObject* record, const char* name)
{
    // Each character is replaced one for one, so a CR LF pair becomes two blanks.
    QString text = dispatch::value(record, QLatin1String(name)).toString();
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

} // namespace

ContactBook::ContactBook(ConsoleCore& core, ResultListView& list) : m_core(core), m_list(list) {}

void ContactBook::suche_Name(const QString& text) { search(text, kSearchName, QStringLiteral("  ")); }

void ContactBook::suche_firma(const QString& text) { search(text, kSearchCompany, QStringLiteral(" ")); }

// With a separator of two blanks, "Meier" and "Anna" give the name "Meier  Anna", while reference
// keeps "Meier" alone.
ResultRow ContactBook::ContactRow(QObject* record, const QString& separator, int folder)
{
    ResultRow row;
    row.reference = columnText(record, "LastName");
    row.firstName = columnText(record, "FirstName");
    row.name = row.reference + separator + row.firstName;
    row.company = columnText(record, "CompanyName");
    row.office = columnText(record, "Phone_office");
    row.mobile = columnText(record, "Phone_mobile");
    row.home = columnText(record, "Phone_private");
    row.email = columnText(record, "Email");
    row.source = QStringLiteral("O");
    row.folder = QString::number(folder);
    return row;
}

void ContactBook::search(const QString& text, qint32 method, const QString& separator)
{
    // Any setting other than 1, or a failed count call, leaves count at 0, so only folder 0 is
    // searched.
    const int olFolder = ValInt(m_core.GetSetting(setting::Sonstiges::OLFolder));
    int count = 0;
    if (olFolder == 1 && OutlookContact1) {
        QVariant n;
        if (dispatch::invoke(OutlookContact1, kGetFolderCount, QVariantList{QVariant()}, &n).ok())
            count = n.toInt();
    }
    ui::EventPump pump;
    const QString& suche = text;
    // The bound is inclusive: a count of 3 searches folders 0, 1, 2 and 3.
    for (int folder = 0; folder <= count; ++folder) {
        // The control may have gone while events ran.
        if (!OutlookContact1)
            return;
        QVariant result;
        // A folder whose search fails is skipped, and the rows already listed stay.
        if (dispatch::invoke(OutlookContact1, method, QVariantList{suche, folder}, &result).failed())
            continue;
        // The returned object belongs to this loop pass and is deleted at its end, also when it is
        // not a ComCollection.
        const std::unique_ptr<QObject> records(result.value<QObject*>());
        auto* collection = qobject_cast<ComCollection*>(records.get());
        if (!collection)
            continue;
        for (const QVariant& item : collection->items()) {
            // Events run before each row, so the window keeps reacting during a long search.
            pump.pump();
            if (QObject* record = item.value<QObject*>())
                m_list.AddResultRow(ContactRow(record, separator, folder));
        }
    }
}

void ContactBook::Show_contact(const QString& lastName, int folder, const QString& firstName)
{
    if (!OutlookContact1)
        return;
    dispatch::invoke(OutlookContact1, kShowContact, QVariantList{lastName, folder, firstName});
}

} // namespace pultora
