#pragma once
// The desktop contacts as a phone book: searches through the contact control
// OutlookContact1, called by dispatch identifier, in the contacts folder and
// (with Sonstiges/OLFolder 1, the default) each of its subfolders, one result
// row per contact with the source marker "O" and the folder's index.
#include "console/phonebook/ContactPhoneBook.h"
#include "console/phonebook/ResultRow.h"

#include <QPointer>
#include <QtGlobal>

class QObject;

namespace pultora {

class ConsoleCore;
class ResultListView;

class ContactBook : public ContactPhoneBook {
public:
    ContactBook(ConsoleCore& core, ResultListView& list);

    // The contact control on the main window; without it every search finds
    // nothing and no contact opens, and nothing is reported.
    QPointer<QObject> OutlookContact1;

    void suche_Name(const QString& text) override;
    void suche_firma(const QString& text) override;
    void Show_contact(const QString& lastName, int folder, const QString& firstName) override;

    // The row of one record: last name, separator, first name; company; the three
    // phones; e-mail; then last name, "O", first name and folder index.
    // The contact's texts stay Unicode: the row's last and first name open the contact.
    static ResultRow ContactRow(QObject* record, const QString& separator, int folder);

private:
    void search(const QString& text, qint32 method, const QString& separator);

    ConsoleCore& m_core;
    ResultListView& m_list;
};

} // namespace pultora
