#pragma once
// One directory search on a handle of its own, run on a worker thread: it
// connects, binds anonymously, searches and hands every entry, and at the
// end completion (after an error too), to its sink. Every wait is cut into
// short slices so that cancel() takes effect at once; a cancelled job
// reports nothing more.
#include "console/ldap/LdapRequest.h"

#include <QByteArray>
#include <QList>
#include <atomic>

struct ldap;
struct ldapmsg;

namespace pultora {

// One attribute value of an entry, each value of a repeated attribute on
// its own, in the order the server sent them. Name as the server spells it
// (Windows-1252, as the settings hold the names it is compared with); the
// value as the server sent it, every letter kept.
struct LdapAttribute {
    QByteArray name;
    QString value;
};
using LdapEntry = QList<LdapAttribute>;

// Called on the worker thread.
class LdapSearchSink {
public:
    virtual ~LdapSearchSink() = default;
    virtual void entryFound(const LdapEntry& entry) = 0;
    // An entry that could not be read; the search goes on.
    virtual void entryFailed(int code, const QByteArray& description) = 0;
    // The search failed; completed() follows.
    virtual void searchFailed(int code, const QByteArray& description) = 0;
    virtual void completed() = 0;
};

class LdapSearchJob {
public:
    LdapSearchJob(LdapRequest request, LdapSearchSink& sink);

    // Runs the search to its end; on the worker thread.
    void run();
    // From any thread.
    void cancel() { m_cancelled.store(true); }
    bool cancelled() const { return m_cancelled.load(); }

    // The longest a wait lasts before the job looks at cancel() again.
    static constexpr int kSliceMs = 20;

private:
    void deliverEntry(struct ldap* ld, struct ldapmsg* msg);

    LdapRequest m_request;
    LdapSearchSink& m_sink;
    std::atomic<bool> m_cancelled{false};
};

} // namespace pultora
