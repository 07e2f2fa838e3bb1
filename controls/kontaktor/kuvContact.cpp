/*
 * Supplies the contact record's dispatch table, which pairs each property name with its
 * identifier.
 */
#include "controls/kontaktor/kuvContact.h"

const QList<ComDispMember>& kuvContact::dispatchMembers() const
{
    // Built on the first call and kept, so the returned reference stays valid; each name must
    // match a Q_PROPERTY.
    static const QList<ComDispMember> table = {
        {0x68030000, "FirstName", {}},
        {0x68030001, "LastName", {}},
        {0x68030002, "CompanyName", {}},
        {0x68030003, "CompanyCity", {}},
        {0x68030004, "Phone_office", {}},
        {0x68030005, "Phone_private", {}},
        {0x68030006, "Phone_mobile", {}},
        {0x68030007, "Email", {}},
        {0, "FolderName", {}},
        {0x68030008, "BusinessAddressStreet", {}},
        {0x68030009, "BusinessAddressPostalCode", {}},
    };
    return table;
}
