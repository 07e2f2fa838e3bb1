#pragma once
// The contact control: searches the contact folders (platform/contacts) by
// last name, company, business city, postal code or business phone, counts
// and lists the subfolders, opens a contact, puts an address block on the
// clipboard and starts a mail. Called by dispatch identifier; it never raises
// an error to its caller. Each call sees the folders as they are; only the
// parsed files are kept, for as long as the files on disk stay the same.
#include "platform/com/ComDispatchTable.h"
#include "platform/com/ComObject.h"
#include "platform/contacts/ContactFileCache.h"
#include "platform/contacts/ContactItem.h"
#include "platform/contacts/ProcessStarter.h"
#include "platform/ui/EventPump.h"

#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class OutlookContact : public QWidget, public ComObject, public ComDispatchTable {
    Q_OBJECT
    Q_INTERFACES(ComObject ComDispatchTable)
public:
    static constexpr int kSizeTwips = 355;

    explicit OutlookContact(QWidget* parent = nullptr);

    // Where each call finds the contact folders; by default the configured folder
    // (ContactFolders::DefaultFolder) at the time of the call.
    std::function<QString()> folderRoot;
    // Starts xdg-open and the mail program; by default a starter of the control's own.
    pultora::contacts::ProcessStarter* starter = nullptr;

    Q_INVOKABLE QObject* Get_Contact_folder(QVariant* arg);
    Q_INVOKABLE short Get_Folder_Count(QVariant* arg);
    // 0 when the mail was handed to the mail program, -1 when the address is
    // not one e-mail address the mail program can take (SingleMailAddress)
    // and nothing was started.
    Q_INVOKABLE short Make_Email(QString* emailadr, qint32* lnghWnd);
    Q_INVOKABLE QObject* search_Company_phone(QString* suche, QVariant* folder);
    Q_INVOKABLE QObject* search_name(QString* suche, QVariant* folder);
    Q_INVOKABLE QObject* search_Company(QString* suche, QVariant* folder);
    Q_INVOKABLE QObject* search_Company_City(QString* suche, QVariant* folder);
    Q_INVOKABLE QObject* search_Company_Zip(QString* suche, QVariant* folder);
    Q_INVOKABLE void Show_contact(QVariant* LastName, QVariant* folder, QVariant* FirstName, QVariant* CompanyName);
    Q_INVOKABLE bool Make_contact_Letter(QVariant* LastName, QVariant* folder, QVariant* FirstName,
                                         QVariant* CompanyName);

    // The address block of a contact, each line ended by CR LF.
    static QString AddressBlock(const pultora::contacts::ContactItem& item);

    const QList<ComDispMember>& dispatchMembers() const override;
    void setSite(ComSite*) override {}
    ComError initNew() override { return ComError(); }
    ComError load(const PropertyBag&) override { return ComError(); }
    ComError save(PropertyBag&) override { return ComError(); }
    void ambientChanged(const QString&) override {}
    void accessKeyPressed(int) override {}
    ComError takeError() override { return ComError(); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    enum class Kind { Name, Company, City, Zip, Phone };
    QObject* search(Kind kind, QString* suche, const QVariant* folder);
    // The contact Show_contact (exact last name) or Make_contact_Letter (prefix) chooses.
    std::optional<pultora::contacts::ContactItem> choose(bool exactLastName, QVariant* LastName, const QVariant* folder,
                                                        const QVariant* FirstName, const QVariant* CompanyName);
    QString root() const;
    // A new file in the control's own temporary folder holding card; empty when it cannot be written.
    QString shownCardFile(const QByteArray& card);
    pultora::contacts::ProcessStarter& processStarter();
    void keepSize();

    pultora::ui::EventPump m_pump;
    pultora::contacts::ProcessStarter* m_ownStarter = nullptr;
    // The parsed contact files, kept while their files on disk stay the same.
    pultora::contacts::ContactFileCache m_files;
    // The cards Show_contact opened, each alone in a file, while the control lives.
    std::unique_ptr<QTemporaryDir> m_shownCards;
};
