#pragma once
// Records the persisted properties a hosted control reports changed through
// its site, in the order of their first change, each once, until cleared.
#include "platform/com/ComControlSite.h"

#include <QObject>
#include <QStringList>

class RecordingPropertyChanges {
public:
    explicit RecordingPropertyChanges(ComControlSite* site)
        : m_connection(QObject::connect(site, &ComControlSite::controlPropertyChanged, [this](const QString& name) {
              if (!m_names.contains(name))
                  m_names << name;
          }))
    {
    }
    ~RecordingPropertyChanges() { QObject::disconnect(m_connection); }
    RecordingPropertyChanges(const RecordingPropertyChanges&) = delete;
    RecordingPropertyChanges& operator=(const RecordingPropertyChanges&) = delete;

    QStringList names() const { return m_names; }
    void clear() { m_names.clear(); }

private:
    QStringList m_names;
    QMetaObject::Connection m_connection;
};
