/*
 * Keeps items of any variant type in the order they were added. Add also takes ownership of
 * objects without a parent, and Item records an error in m_error when the index is out of range.
 */
#include "platform/com/ComCollection.h"

#include "platform/com/ComDispatch.h"

void ComCollection::Add(const QVariant& item)
{
    // The flag holds for pointers to QObject subclasses too, so reading the stored value as
    // QObject* is valid. A null pointer is still added as an item.
    if (item.metaType().flags() & QMetaType::PointerToQObject) {
        QObject* o = *static_cast<QObject* const*>(item.constData());
        if (o && !o->parent())
            o->setParent(this);
    }
    m_items << item;
}

QVariant ComCollection::Item(int index)
{
    if (index < 1 || index > m_items.size()) {
        m_error.raise(ComError::platform(ComError::kSubscriptOutOfRange, dispatch::sourceOf(this)));
        return QVariant();
    }
    return m_items[index - 1];
}

const QList<ComDispMember>& ComCollection::dispatchMembers() const
{
    static const QList<ComDispMember> table = {
        {kDispItem, "Item", {}},
        {kDispAdd, "Add", {}},
        {kDispCount, "Count", {}},
        {kDispNewEnum, "_NewEnum", {}},
    };
    return table;
}
