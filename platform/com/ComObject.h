#pragma once
// The interface every object created by ProgID implements besides its Qt
// properties, invokables and signals:
//  - its dispatch interface is its Q_PROPERTYs (read / write by name) and
//    Q_INVOKABLE methods; a write or call that fails raises into the object's
//    error slot, which the dispatcher takes out with takeError();
//  - its events are its own signals, named as the events, by-reference
//    arguments as pointers (short*, float*, qint32*, ComDataObject*), and the
//    host connects to them with Qt::DirectConnection (ComEventSink does);
//  - its persisted state goes through initNew / load / save with a PropertyBag.
// Reach it from a QObject* with qobject_cast<ComObject*>(obj).
#include "platform/com/ComError.h"
#include "platform/com/PropertyBag.h"

#include <QtPlugin>

class ComSite;

class ComObject {
public:
    virtual ~ComObject() = default;

    // The host's site, given before initNew or load; may be null (no container).
    // The site must outlive the object or be reset to null first.
    virtual void setSite(ComSite* site) = 0;

    // A new instance without stored state: every persisted property takes its default.
    virtual ComError initNew() = 0;
    // Recreate from a stored bag (missing entries take their defaults).
    virtual ComError load(const PropertyBag& bag) = 0;
    // Write the persisted properties into the bag.
    virtual ComError save(PropertyBag& bag) = 0;

    // The container changed an ambient property (a name of namespace ambient).
    virtual void ambientChanged(const QString& name) = 0;
    // The container delivers the control's access key, or Enter (13) to its
    // default button and Esc (27) to its cancel button.
    virtual void accessKeyPressed(int keyAscii) = 0;

    // The error the last property write or method call left, cleared by taking it.
    virtual ComError takeError() = 0;
};

#define ComObject_iid "org.pultora.com.ComObject/1"
Q_DECLARE_INTERFACE(ComObject, ComObject_iid)
