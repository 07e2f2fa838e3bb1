#pragma once
// The dispatch identifiers of an object, from the object's own table: a
// client that calls by identifier (dispatch::invoke) reaches the member the
// table names. Identifier 0 is the default member: reading the object as a
// value reads it (dispatch::defaultValue).
//
// A method's parameters declared as pointers to a value type (QString*,
// QVariant*, short*, ...) are passed by reference: the caller's argument is
// converted, the method may change it, and the new value is written back
// into the caller's list. Trailing parameters with an entry in defaults are
// optional: a call that leaves them out gets these values.
#include <QList>
#include <QVariant>
#include <QtPlugin>

struct ComDispMember {
    qint32 id;
    const char* name;        // a Q_INVOKABLE method or a Q_PROPERTY of the object
    QVariantList defaults;   // the values of the optional parameters at the end, in order
};

class ComDispatchTable {
public:
    virtual ~ComDispatchTable() = default;
    virtual const QList<ComDispMember>& dispatchMembers() const = 0;
};

#define ComDispatchTable_iid "org.pultora.com.ComDispatchTable/1"
Q_DECLARE_INTERFACE(ComDispatchTable, ComDispatchTable_iid)
