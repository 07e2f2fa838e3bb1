#pragma once
// Late-bound access to a created object by member name (case-insensitive):
// properties are its Q_PROPERTYs, methods its Q_INVOKABLEs. Values are
// converted to the member's type as the platform converts them: numbers to
// integers round half to even and fail with Overflow (6) outside the type's
// range, text that is not a number fails with Type mismatch (13); a colour
// (quint32) takes any 32-bit value, signed or unsigned. An unknown member
// gives 438. After the member ran, the object's own error (ComObject::takeError)
// is returned, so a refused write reports the control's number, description
// and source.
//
// On a ComControlSite the site's extender properties (Left, Top, Width, ...)
// come first, then the members of the control it holds.
#include "platform/com/ComError.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <utility>

class QObject;
struct QMetaObject;

namespace dispatch {

ComError get(QObject* obj, const QString& name, QVariant* value);
ComError put(QObject* obj, const QString& name, const QVariant& value);
ComError call(QObject* obj, const QString& name, const QVariantList& args = {}, QVariant* result = nullptr);
// The same, with the by-reference arguments (see ComDispatchTable.h) written back into args.
ComError callRef(QObject* obj, const QString& name, QVariantList& args, QVariant* result = nullptr);

// By dispatch identifier, from the object's own table (ComDispatchTable): a
// method is called (optional arguments left out take their defaults,
// by-reference arguments are written back into args), a property is read. An
// identifier the table does not hold, or an object without a table, gives 438;
// too few or too many arguments 450.
ComError invoke(QObject* obj, qint32 dispId, QVariantList& args, QVariant* result = nullptr);
ComError invoke(QObject* obj, qint32 dispId, const QVariantList& args, QVariant* result = nullptr);
ComError putById(QObject* obj, qint32 dispId, const QVariant& value);
// The object read as a value: its default member (identifier 0); invalid when it has none.
QVariant defaultValue(QObject* obj);

// The value, or an invalid QVariant when reading failed.
QVariant value(QObject* obj, const QString& name);

// One property read from many objects of one kind (the keys of a page), as
// value() reads it: the member is looked up by name once per kind of object,
// then each read goes straight to it.
class PropertyReader {
public:
    explicit PropertyReader(QString name) : m_name(std::move(name)) {}
    QVariant read(QObject* obj);

private:
    QString m_name;
    const QMetaObject* m_kind = nullptr;   // of the object asked
    const QMetaObject* m_target = nullptr; // of the object that holds the property
    bool m_onObject = true;                // held by the object asked, not by the control behind its site
    int m_index = -1;
};

// Converts v to type t with the rules above; the converted value goes to out.
ComError convert(const QVariant& v, QMetaType t, QVariant* out, const QString& source);

// The error a call of an object's members reports as its source: the
// object's class name.
QString sourceOf(const QObject* obj);

} // namespace dispatch
