/*
 * Holds the contact control at its fixed size, publishes its methods by dispatch number, lists and
 * counts the contact subfolders and passes mails on. The five search methods only name the kind of
 * field and leave reading and matching to search(). The folder is asked for anew through root() at
 * each call, and the mail is started through processStarter().
 */
#include "controls/kontaktor/OutlookContact.h"

#include "controls/kontaktor/kuvContact.h"
#include "platform/com/ComCollection.h"
#include "platform/contacts/ContactFolders.h"
#include "platform/contacts/MailComposer.h"
#include "platform/contacts/QProcessStarter.h"
#include "platform/ui/Twips.h"

using namespace pultora::contacts;

OutlookContact::OutlookContact(QWidget* parent) : QWidget(parent) { keepSize(); }

const QList<ComDispMember>& OutlookContact::dispatchMembers() const
{
    // Callers use these numbers, so an entry must keep its own; the gaps, as after 0x60030004, are
    // not to be closed up.
    static const QList<ComDispMember> table = {
        {0x60030001, "Get_Contact_folder", {}},
        {0x60030002, "Get_Folder_Count", {}},
        {0x60030003, "Make_Email", {}},
        {0x60030004, "search_Company_phone", {0}},
        {0x60030007, "search_name", {0}},
        {0x60030008, "search_Company", {0}},
        {0x60030009, "search_Company_City", {0}},
        {0x6003000A, "search_Company_Zip", {0}},
        {0x6003000C, "Show_contact", {0, QString(), QString()}},
        {0x6003000D, "Make_contact_Letter", {0, QString(), QString()}},
    };
    return table;
}

void OutlookContact::keepSize()
{
    const int w = twips::toPixels(kSizeTwips, twips::perPixelX(this));
    const int h = twips::toPixels(kSizeTwips, twips::perPixelY(this));
    setFixedSize(w, h);
}

// A layout or container may impose another size; this sets the fixed one again. It comes to rest
// because setting an unchanged size causes no further resize.
void OutlookContact::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    keepSize();
}

QString OutlookContact::root() const { return folderRoot ? folderRoot() : ContactFolders::DefaultFolder(); }

// A starter set from outside wins at every call. The control's own is made at first need and is
// deleted with the control as its child.
ProcessStarter& OutlookContact::processStarter()
{
    if (starter)
        return *starter;
    if (!m_ownStarter)
        m_ownStarter = new QProcessStarter(this);
    return *m_ownStarter;
}

// Each record carries only the folder's name; without subfolders the collection is empty, not
// null.
QObject* OutlookContact::Get_Contact_folder(QVariant*)
{
    auto* result = new ComCollection;
    for (const QString& name : ContactFolders(root()).subfolders()) {
        auto* record = new kuvContact;
        record->m_FolderName = name;
        result->Add(QVariant::fromValue<QObject*>(record));
    }
    return result;
}

short OutlookContact::Get_Folder_Count(QVariant*)
{
    // Capped before the cast: 40000 folders would otherwise come out as -25536.
    return short(qMin(ContactFolders(root()).subfolders().size(), qsizetype(32767)));
}

QObject* OutlookContact::search_Company_phone(QString* suche, QVariant* folder) { return search(Kind::Phone, suche, folder); }
QObject* OutlookContact::search_name(QString* suche, QVariant* folder) { return search(Kind::Name, suche, folder); }
QObject* OutlookContact::search_Company(QString* suche, QVariant* folder) { return search(Kind::Company, suche, folder); }
QObject* OutlookContact::search_Company_City(QString* suche, QVariant* folder) { return search(Kind::City, suche, folder); }
QObject* OutlookContact::search_Company_Zip(QString* suche, QVariant* folder) { return search(Kind::Zip, suche, folder); }

short OutlookContact::Make_Email(QString* emailadr, qint32*)
{
    MailComposer composer(processStarter());
    MailDraft draft;
    // A null address is treated like an empty one.
    draft.address = emailadr ? *emailadr : QString();
    return composer.Compose(draft) ? 0 : -1;
}
