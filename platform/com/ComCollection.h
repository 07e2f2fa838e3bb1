#pragma once
// The automation collection: items added without keys, Count, Item by 1-based
// index (its default member, identifier 0) and enumeration (_NewEnum, -4,
// gives the items in order). An object added without a parent becomes the
// collection's, so the records a method returns live as long as the
// collection the caller holds.
#include "platform/com/ComDispatchTable.h"
#include "platform/com/ComObject.h"

#include <QObject>
#include <QVariantList>

class ComCollection : public QObject, public ComObject, public ComDispatchTable {
    Q_OBJECT
    Q_INTERFACES(ComObject ComDispatchTable)
public:
    static constexpr qint32 kDispItem = 0;
    static constexpr qint32 kDispAdd = 1;
    static constexpr qint32 kDispCount = 2;
    static constexpr qint32 kDispNewEnum = -4;

    explicit ComCollection(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE void Add(const QVariant& item);
    Q_INVOKABLE int Count() const { return int(m_items.size()); }
    // Error 9 for an index outside 1 to Count.
    Q_INVOKABLE QVariant Item(int index);
    Q_INVOKABLE QVariantList _NewEnum() const { return m_items; }

    const QVariantList& items() const { return m_items; }
    QVariantList::const_iterator begin() const { return m_items.cbegin(); }
    QVariantList::const_iterator end() const { return m_items.cend(); }

    const QList<ComDispMember>& dispatchMembers() const override;

    void setSite(ComSite*) override {}
    ComError initNew() override { return ComError(); }
    ComError load(const PropertyBag&) override { return ComError(); }
    ComError save(PropertyBag&) override { return ComError(); }
    void ambientChanged(const QString&) override {}
    void accessKeyPressed(int) override {}
    ComError takeError() override { return m_error.take(); }

private:
    QVariantList m_items;
    ComErrorSlot m_error;
};
