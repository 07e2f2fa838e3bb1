/*
 * Reads a text property by its place in the declaration order, through Qt's meta-object data, and
 * yields empty text when a check fails.
 */
#include "console/service/SoftphoneText.h"

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include "platform/ui/ScreenText.h"

namespace pultora {

QByteArray SoftphoneText(const QObject* component)
{
    if (!component)
        return QByteArray();
    const QMetaObject* meta = component->metaObject();
    const int cause = meta->indexOfProperty("ErrorCause");
    // With ErrorCause at index 5, index 7 is read, which needs at least eight properties.
    if (cause < 0 || cause + 2 >= meta->propertyCount())
        return QByteArray();
    const QMetaProperty text = meta->property(cause + 2);
    // A writable property at this place is not the one wanted.
    if (!text.isReadable() || text.isWritable())
        return QByteArray();
    const QVariant value = text.read(component);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.typeId() == QMetaType::QString)
        return ui::bytesFromScreen(value.toString());
    return QByteArray();
}

} // namespace pultora
