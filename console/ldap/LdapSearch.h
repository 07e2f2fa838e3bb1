#pragma once
// The search in the LDAP directory: the request from the settings of section
// Ldap, run by a worker that owns its handle, and the worker's entries,
// errors and completion turned into rows of the result list on this thread.
// A new search abandons the one before and drops what it still delivers;
// StopSearch ends every search before the window goes.
#include "console/ldap/LdapSearchJob.h"
#include "console/phonebook/ContactPhoneBook.h"

#include <QObject>
#include <array>
#include <list>
#include <memory>
#include <optional>

namespace pultora {

class ConsoleCore;
class LdapResultList;

class LdapSearch : public QObject, public LdapPhoneBook {
    Q_OBJECT
public:
    LdapSearch(ConsoleCore& core, LdapResultList& list, QObject* parent = nullptr);
    ~LdapSearch() override;

    // mode 0 by name, any other by company. Returns at once; the rows follow.
    void suche_Ldap(const QString& text, int mode) override;
    // No search runs after it, and nothing of one reaches the list.
    void StopSearch() override;

    // The search text with its umlauts written out unless Ldap/NoConversion is 1.
    QString checkLdap(const QString& text);
    // Reads the search base and the seven attribute names.
    void initLdapAtrib();
    const std::array<QByteArray, 7>& attributes() const { return m_attributes; }

    // The worker's reports, as they arrive on this thread. A report of any
    // search but the newest is dropped.
    void LdapSearchResult(quint64 search, const LdapEntry& entry);
    void LdapEntryFailed(quint64 search, int code, const QByteArray& description);
    void LdapError(quint64 search, int code, const QByteArray& description);
    void LdapSearchComplete(quint64 search);

    // The search that reports are taken from.
    quint64 currentSearch() const { return m_current; }
    // True while a worker has not yet ended (also an abandoned one).
    bool workerRunning() const;

private:
    struct Worker;
    class Relay;

    // The error record of a search that could not start, or failed.
    void recordFailure(int code, const QByteArray& description);
    void start(LdapRequest request);
    void abandonAll();
    void reap(bool wait);

    ConsoleCore& m_core;
    LdapResultList& m_list;
    QString m_base;
    std::array<QByteArray, 7> m_attributes;
    // Of the newest search, for its error records and rows.
    QByteArray m_server;
    qint64 m_port = 0;
    std::array<QByteArray, 7> m_rowAttributes;
    quint64 m_counter = 0;
    quint64 m_current = 0;
    bool m_stopped = false;
    std::list<std::unique_ptr<Worker>> m_workers;
};

} // namespace pultora
