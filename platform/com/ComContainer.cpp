/*
 * Creates controls, pairs each with a site and finds the pairs by name and index. New sites are
 * made in add, where both loadElement overloads end. m_ambient holds the window's values: each
 * setter updates it first, for sites made later, and then passes the value to the present sites.
 * Sites are children of the container while controls belong to the window, so either can go first,
 * and lookups skip entries whose site is gone.
 */
#include "platform/com/ComContainer.h"

#include "platform/com/ComObject.h"
#include "platform/com/ComRegistry.h"

#include <QWidget>

ComContainer::ComContainer(ComRegistry* registry, QWidget* window, QObject* parent)
    : QObject(parent), m_registry(registry), m_window(window), m_ambient(ComControlSite::defaultAmbient())
{
    if (window)
        m_ambient.font = window->font();
}

ComContainer::~ComContainer()
{
    // Controls may outlive the container (the window owns them): detach them
    // from their sites first.
    for (const Entry& e : std::as_const(m_sites))
        delete e.site.data();
}

ComControlSite* ComContainer::add(const QString& progId, const QString& name, int index, const PropertyBag* bag,
                                  ComError* error)
{
    ComError e;
    QObject* control = nullptr;
    if (m_registry)
        control = m_registry->create(progId, m_window, &e);
    else
        e = ComError::platform(ComError::kCannotCreate, progId);
    if (!control) {
        if (error)
            *error = e;
        return nullptr;
    }
    // The site must exist before the load: its constructor calls setSite, so the control already
    // has its host and the ambient values when load or initNew runs.
    auto* site = new ComControlSite(control, name, index, m_ambient, this);
    site->setProgId(progId);
    m_sites.append({site, index});
    if (ComObject* o = site->object())
        e = bag ? o->load(*bag) : o->initNew();
    // Written on success too, so an error left in the caller's variable by an earlier call is
    // replaced.
    if (error)
        *error = e;
    return site;
}

ComControlSite* ComContainer::loadElement(const QString& name, int index, ComError* error)
{
    ComControlSite* first = site(name, 0);
    if (!first || index <= 0 || site(name, index)) {
        if (error)
            *error = ComError::platform(ComError::kInvalidCall, name);
        return nullptr;
    }
    PropertyBag b;
    // For a control without a ComObject the bag stays empty and the copy goes on.
    if (ComObject* o = first->object()) {
        const ComError se = o->save(b);
        if (se.failed()) {
            if (error)
                *error = se;
            return nullptr;
        }
    }
    return loadElement(name, index, b, error);
}

ComControlSite* ComContainer::loadElement(const QString& name, int index, const PropertyBag& b, ComError* error)
{
    ComControlSite* first = site(name, 0);
    if (!first || index <= 0 || site(name, index)) {
        if (error)
            *error = ComError::platform(ComError::kInvalidCall, name);
        return nullptr;
    }
    ComError e;
    ComControlSite* s = add(first->progId(), name, index, &b, &e);
    if (!s) {
        if (error)
            *error = e;
        return nullptr;
    }
    if (QWidget* w = s->widget()) {
        if (QWidget* w0 = first->widget())
            w->resize(w0->size());
        w->hide();
    }
    // Help context and tag live in the site, not in the control, so they are copied here by hand.
    // Position, tool tip, Default and Cancel are not carried over.
    s->setHelpContextId(first->helpContextId());
    s->setTag(first->tag());
    // May hold a failed load although the new element is returned; a caller must check the error
    // as well as the pointer.
    if (error)
        *error = e;
    return s;
}

void ComContainer::remove(const QString& name, int index)
{
    ComControlSite* s = site(name, index);
    if (!s)
        return;
    // The control pointer is read before the site goes. The site is deleted first, so that its
    // destructor can still call setSite(nullptr) on a live control.
    QObject* control = s->control();
    m_sites.removeIf([s](const Entry& e) { return e.site == s; });
    delete s;
    delete control;
}

ComControlSite* ComContainer::site(const QString& name, int index) const
{
    for (const Entry& e : m_sites) {
        // The index is compared first because it needs no access to the site. Names match without
        // regard to case, so "bt_blf" finds "BT_BLF".
        if (e.index == index && e.site && e.site->name().compare(name, Qt::CaseInsensitive) == 0)
            return e.site;
    }
    return nullptr;
}

QList<ComControlSite*> ComContainer::sites() const
{
    QList<ComControlSite*> out;
    for (const Entry& e : m_sites) {
        if (e.site)
            out << e.site.data();
    }
    return out;
}

ComError ComContainer::save(const QString& name, int index, PropertyBag* bag) const
{
    ComControlSite* s = site(name, index);
    if (!s || !s->object() || !bag)
        return ComError::platform(ComError::kInvalidCall, name);
    return s->object()->save(*bag);
}

void ComContainer::setFont(const QFont& f)
{
    m_ambient.font = f;
    for (ComControlSite* s : sites())
        s->setAmbientFont(f);
}

void ComContainer::setBackColor(OleColor c)
{
    m_ambient.backColor = c;
    for (ComControlSite* s : sites())
        s->setAmbientBackColor(c);
}

void ComContainer::setUserMode(bool on)
{
    m_ambient.userMode = on;
    for (ComControlSite* s : sites())
        s->setUserMode(on);
}

void ComContainer::setSystemColors(const SystemColors& table)
{
    // One copy of the table is shared by the present sites and, through m_ambient, by later ones;
    // the caller's table need not outlive the call.
    m_ambient.systemColors = std::make_shared<const SystemColors>(table);
    for (ComControlSite* s : sites())
        s->setSystemColors(m_ambient.systemColors);
}

void ComContainer::setScaleMode(ComControlSite::ScaleMode m)
{
    m_ambient.scaleMode = m;
    for (ComControlSite* s : sites())
        s->setScaleMode(m);
}
