#pragma once
// New elements of a control array made as copies of element 0 (see
// ComContainer::loadElement), with element 0's persisted properties saved once
// for the whole run instead of once for each element: a page of keys copies
// an unchanged key 0 hundreds of times. Element 0 is saved again only after it
// reported a change of a persisted property or its ambient font changed, so
// every element is the copy loadElement alone would have made.
//
//     ComElementCopier copier(form, "BT_BLF");
//     for (int i = 1; i < n; ++i)
//         copier.load(i);
#include "platform/com/ComError.h"
#include "platform/com/PropertyBag.h"

#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class ComContainer;
class ComControlSite;

class ComElementCopier {
public:
    ComElementCopier(ComContainer& form, const QString& name);
    ~ComElementCopier();
    ComElementCopier(const ComElementCopier&) = delete;
    ComElementCopier& operator=(const ComElementCopier&) = delete;

    // As ComContainer::loadElement(name, index, error).
    ComControlSite* load(int index, ComError* error = nullptr);

private:
    void watch(ComControlSite* first);

    ComContainer& m_form;
    QString m_name;
    QPointer<ComControlSite> m_first;
    QMetaObject::Connection m_changes;
    bool m_saved = false;
    PropertyBag m_bag;
    QFont m_ambientFont; // the site's font when the bag was saved: the bag leaves out a font equal to it
};
