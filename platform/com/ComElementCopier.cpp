/*
 * Makes array elements from one kept save of element 0. load() looks element 0 up at each call,
 * saves it only when the kept bag no longer holds, and passes the bag to the container. A signal
 * connection set by watch() marks the bag stale.
 */
#include "platform/com/ComElementCopier.h"

#include "platform/com/ComContainer.h"
#include "platform/com/ComControlSite.h"
#include "platform/com/ComObject.h"

ComElementCopier::ComElementCopier(ComContainer& form, const QString& name) : m_form(form), m_name(name) {}

ComElementCopier::~ComElementCopier() { QObject::disconnect(m_changes); }

void ComElementCopier::watch(ComControlSite* first)
{
    // Without this, a former element 0 would go on clearing m_saved.
    QObject::disconnect(m_changes);
    m_first = first;
    m_saved = false;
    if (first)
        m_changes = QObject::connect(first, &ComControlSite::controlPropertyChanged, [this] { m_saved = false; });
}

ComControlSite* ComElementCopier::load(int index, ComError* error)
{
    ComControlSite* first = m_form.site(m_name, 0);
    // Without a saved bag (or an element 0 to save) the container checks and saves as it always does.
    if (!first || !first->object())
        return m_form.loadElement(m_name, index, error);
    // m_first turns null when its element dies, so a replacement is watched afresh.
    if (first != m_first)
        watch(first);
    if (m_saved && first->font() != m_ambientFont)
        m_saved = false;
    if (!m_saved) {
        PropertyBag b;
        const ComError se = first->object()->save(b);
        if (se.failed())
            return m_form.loadElement(m_name, index, error);
        m_bag = std::move(b);
        m_ambientFont = first->font();
        m_saved = true;
    }
    return m_form.loadElement(m_name, index, m_bag, error);
}
