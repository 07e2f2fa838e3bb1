#pragma once
// The plugin interface of a control library. A library is a Qt plugin in the
// program folder whose metadata (the JSON file given to Q_PLUGIN_METADATA)
// lists the ProgIDs it creates:
//
//     { "Library": "Knopra10", "ProgIDs": [ "Knopra.KnopraButton", "Knopra.KnopraButtonExtras" ] }
//
// ComRegistry reads that list without loading the library and loads it at the
// first create of one of its ProgIDs.
#include <QObject>
#include <QString>
#include <QtPlugin>

class QWidget;

class ComLibrary {
public:
    virtual ~ComLibrary() = default;
    // A new, not yet initialised instance (the host calls setSite, then
    // initNew or load). Visual controls are QWidgets made with the given
    // parent; plain objects get no parent. Null for a ProgID it does not know.
    virtual QObject* createInstance(const QString& progId, QWidget* parent) = 0;
};

#define ComLibrary_iid "org.pultora.com.ComLibrary/1"
Q_DECLARE_INTERFACE(ComLibrary, ComLibrary_iid)
