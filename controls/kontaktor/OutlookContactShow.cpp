// Opening one contact and its address block.
#include "controls/kontaktor/OutlookContact.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace pultora::contacts;

void OutlookContact::Show_contact(QVariant* LastName, QVariant* folder, QVariant* FirstName, QVariant* CompanyName)
{
    const std::optional<ContactItem> item = choose(true, LastName, folder, FirstName, CompanyName);
    // The card's file opens in the desktop's contacts program; nothing waits for it.
    if (item)
        processStarter().start(QStringLiteral("xdg-open"), {item->file}, [](bool, int) {});
}

bool OutlookContact::Make_contact_Letter(QVariant* LastName, QVariant* folder, QVariant* FirstName,
                                         QVariant* CompanyName)
{
    const std::optional<ContactItem> item = choose(false, LastName, folder, FirstName, CompanyName);
    if (!item)
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(AddressBlock(*item));
    return true;
}

QString OutlookContact::AddressBlock(const ContactItem& item)
{
    const QString crlf = QStringLiteral("\r\n");
    return item.CompanyName + crlf + item.Title + u' ' + item.FirstName + u' ' + item.LastName + crlf
         + item.BusinessAddressStreet + crlf + item.MailingAddressPostalCode + u' ' + item.BusinessAddressCity + crlf;
}
