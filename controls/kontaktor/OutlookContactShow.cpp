// Opening one contact and its address block.
#include "controls/kontaktor/OutlookContact.h"

#include "platform/contacts/CardText.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryFile>

using namespace pultora::contacts;

void OutlookContact::Show_contact(QVariant* LastName, QVariant* folder, QVariant* FirstName, QVariant* CompanyName)
{
    const QVariant asGiven = LastName ? *LastName : QVariant();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0)
            *LastName = asGiven;   // normalised once, as for one search
        const std::optional<ContactItem> item = choose(true, LastName, folder, FirstName, CompanyName);
        if (!item)
            return;
        // The contact alone goes to the desktop's contacts program, not the
        // file of perhaps thousands of cards that holds it; nothing waits for it.
        if (const std::optional<QByteArray> card = CardText(*item)) {
            const QString shown = shownCardFile(*card);
            if (!shown.isEmpty())
                processStarter().start(QStringLiteral("xdg-open"), {shown}, [](bool, int) {});
            return;
        }
        // The file changed since the search read it: the next search reads it anew.
    }
}

QString OutlookContact::shownCardFile(const QByteArray& card)
{
    // Owner-only: the folder (0700) and each file (0600) in it; they go with the control.
    if (!m_shownCards)
        m_shownCards = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/pultora-contact-XXXXXX"));
    if (!m_shownCards->isValid())
        return QString();
    QTemporaryFile file(m_shownCards->filePath(QStringLiteral("contact-XXXXXX.vcf")));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    if (file.write(card) != card.size() || !file.flush()) {
        file.remove();
        return QString();
    }
    return file.fileName();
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
