/*
 * Holds one contact as plain QVariant members that the MEMBER properties read and write by name,
 * with no accessor code in between. dispatchMembers() adds the identifiers for the same names. The
 * persistence and site half of the interface is empty, so a record carries just what is written
 * into its members.
 */
#pragma once
// The contact record the contact control hands back: eleven values read by
// name, FolderName its default member (identifier 0).
#include "platform/com/ComDispatchTable.h"
#include "platform/com/ComObject.h"

#include <QObject>
#include <QVariant>

// QObject has to stay the first base, since moc requires it for a class with Q_OBJECT.
class kuvContact : public QObject, public ComObject, public ComDispatchTable {
    Q_OBJECT
    Q_INTERFACES(ComObject ComDispatchTable)
    Q_PROPERTY(QVariant FirstName MEMBER m_FirstName)
    Q_PROPERTY(QVariant LastName MEMBER m_LastName)
    Q_PROPERTY(QVariant CompanyName MEMBER m_CompanyName)
    Q_PROPERTY(QVariant CompanyCity MEMBER m_CompanyCity)
    Q_PROPERTY(QVariant Phone_office MEMBER m_Phone_office)
    Q_PROPERTY(QVariant Phone_private MEMBER m_Phone_private)
    Q_PROPERTY(QVariant Phone_mobile MEMBER m_Phone_mobile)
    Q_PROPERTY(QVariant Email MEMBER m_Email)
    Q_PROPERTY(QVariant FolderName MEMBER m_FolderName)
    Q_PROPERTY(QVariant BusinessAddressStreet MEMBER m_BusinessAddressStreet)
    Q_PROPERTY(QVariant BusinessAddressPostalCode MEMBER m_BusinessAddressPostalCode)
public:
    const QList<ComDispMember>& dispatchMembers() const override;

    void setSite(ComSite*) override {}
    ComError initNew() override { return ComError(); }
    ComError load(const PropertyBag&) override { return ComError(); }
    // Reports success without writing an entry, and load() likewise reads none, so contact values
    // do not survive a save and load.
    ComError save(PropertyBag&) override { return ComError(); }
    void ambientChanged(const QString&) override {}
    void accessKeyPressed(int) override {}
    ComError takeError() override { return ComError(); }

    // Every value starts empty; the control fills them (Let) with texts.
    QVariant m_FirstName;
    QVariant m_LastName;
    QVariant m_CompanyName;
    QVariant m_CompanyCity;
    QVariant m_Phone_office;
    QVariant m_Phone_private;
    QVariant m_Phone_mobile;
    QVariant m_Email;
    QVariant m_FolderName;
    QVariant m_BusinessAddressStreet;
    QVariant m_BusinessAddressPostalCode;
};
