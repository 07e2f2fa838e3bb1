#pragma once
// A host window's controls: creates them by ProgID into the window, gives each
// a ComControlSite with the window's ambient values, and makes control-array
// elements as copies of element 0.
//
//     ComRegistry registry(appPath);
//     ComContainer form(&registry, blfWindow);
//     ComControlSite* key0 = form.add("Knopra.KnopraButton", "BT_BLF", 0, &storedBag, &err);
//     ComControlSite* key7 = form.loadElement("BT_BLF", 7, &err); // hidden copy of key 0
//     dispatch::put(key7, "Caption", "4711");
#include "platform/com/ComControlSite.h"
#include "platform/com/ComError.h"
#include "platform/com/PropertyBag.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ComRegistry;
#include <QWidget>

class ComContainer : public QObject {
    Q_OBJECT
public:
    ComContainer(ComRegistry* registry, QWidget* window, QObject* parent = nullptr);
    ~ComContainer() override;

    QWidget* window() const { return m_window; }

    // Creates a control (parented to the window), its site, then loads the
    // bag or, without one, runs the new-instance defaults. index -1: not an
    // array element. Null with the error when creation fails; a failing load
    // keeps the control and reports the error.
    ComControlSite* add(const QString& progId, const QString& name, int index = -1,
                        const PropertyBag* bag = nullptr, ComError* error = nullptr);

    // A new element of a control array as a copy of element 0: the same ProgID,
    // element 0's persisted properties, size, help context and tag; it starts
    // hidden. An index in use, index 0 or a missing element 0 gives null and
    // error 5.
    ComControlSite* loadElement(const QString& name, int index, ComError* error = nullptr);
    // The same with element 0's persisted properties as saved before (see
    // ComElementCopier, which saves them once for a run of new elements).
    ComControlSite* loadElement(const QString& name, int index, const PropertyBag& first,
                                ComError* error = nullptr);

    // Unloads a control (deletes it and its site).
    void remove(const QString& name, int index = -1);

    ComControlSite* site(const QString& name, int index = -1) const;
    QList<ComControlSite*> sites() const;

    // Saves a control's persisted properties (ComObject::save).
    ComError save(const QString& name, int index, PropertyBag* bag) const;

    // Ambient values every site of the window reports.
    void setFont(const QFont& f);
    void setBackColor(OleColor c);
    void setUserMode(bool on);
    void setSystemColors(const SystemColors& table);
    void setScaleMode(ComControlSite::ScaleMode m);

private:
    ComRegistry* m_registry;
    QPointer<QWidget> m_window;
    // A site with its index beside it: looking up an element compares indexes
    // without reaching into each site.
    struct Entry {
        QPointer<ComControlSite> site;
        int index;
    };
    QList<Entry> m_sites;
    ComControlSite::Ambient m_ambient;
};
