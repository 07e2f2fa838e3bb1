/*
 * Turns a search text and the Ldap settings into a checked LdapRequest, runs it on a worker thread
 * and brings the answers back as rows of the result list. The workers touch neither the list nor
 * the core: Relay queues their reports to the thread of the LdapSearch object, tagged with a
 * search number. A report counts only while its number equals m_current, so setting that to 0
 * silences an abandoned search at once, though its thread may still run. Abandoned workers stay in
 * m_workers until they have finished and are joined, which StopSearch waits for.
 */
#include "console/ldap/LdapSearch.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/core/ErrorRecord.h"
#include "console/ldap/LdapResultList.h"
#include "console/ldap/LdapText.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include <pthread.h>
#include <signal.h>

namespace pultora {
namespace {

namespace L = setting::Ldap;

// The settings keys of the attribute list, in its order.
constexpr const setting::Key* kAttributeKeys[7] = {
    &L::Name, &L::Givenname, &L::Firma, &L::Phone1, &L::Phone2, &L::Phone3, &L::Email,
};

// The error numbers and texts of values the search cannot take.
constexpr int kOverflow = 6;
constexpr int kInvalidValue = 380;

struct StartFailure {
    int code;
    QByteArray description;
};

std::string wire(const QString& text) { return text.toUtf8().toStdString(); }

// A host name or an IPv4 or IPv6 address, nothing that would reach into the
// URL it is put into.
bool isHost(const QByteArray& server)
{
    // The colon is there for IPv6; a slash, an @ or a bracket is refused. An empty text would
    // pass, so suche_Ldap turns that away beforehand.
    for (char c : server)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == '_' || c == ':'))
            return false;
    return true;
}

// A limit as the 16-bit value the search takes.
std::optional<StartFailure> limitOf(const QByteArray& key, double value, int* out)
{
    short v = 0;
    // Two faults are told apart: 70000 does not fit 16 bits and gives error 6, while -1 fits and
    // gives 380 below. Zero passes and means no limit.
    if (!RoundInt16(value, &v))
        return StartFailure{kOverflow, "Overflow"};
    if (v < 0)
        return StartFailure{kInvalidValue, "Invalid property value: Ldap/" + key + " is negative"};
    *out = v;
    return std::nullopt;
}

} // namespace

// Hands a worker's reports to this thread, tagged with its search.
class LdapSearch::Relay : public LdapSearchSink {
public:
    Relay(LdapSearch& search, quint64 id) : m_search(&search), m_id(id) {}

    void entryFound(const LdapEntry& entry) override
    {
        post([s = m_search, id = m_id, entry] { s->LdapSearchResult(id, entry); });
    }
    void entryFailed(int code, const QByteArray& description) override
    {
        post([s = m_search, id = m_id, code, description] { s->LdapEntryFailed(id, code, description); });
    }
    void searchFailed(int code, const QByteArray& description) override
    {
        post([s = m_search, id = m_id, code, description] { s->LdapError(id, code, description); });
    }
    void completed() override
    {
        post([s = m_search, id = m_id] { s->LdapSearchComplete(id); });
    }

private:
    // Reports still queued when the search object goes are dropped with it.
    template <class F>
    void post(F&& f)
    {
        // The queued call copies what the lambda holds, so the worker need not keep its entry or
        // description alive, and it never waits for the receiving thread.
        QMetaObject::invokeMethod(m_search, std::forward<F>(f), Qt::QueuedConnection);
    }

    LdapSearch* m_search;
    quint64 m_id;
};

struct LdapSearch::Worker {
    // The job keeps a reference to relay, so relay must stay declared before job: it is then built
    // first and destroyed last.
    Worker(LdapSearch& search, quint64 id, LdapRequest request) : relay(search, id), job(std::move(request), relay) {}
    Relay relay;
    LdapSearchJob job;
    // Set by the worker as its last step and read by the owning thread, hence atomic.
    std::atomic<bool> finished{false};
    std::thread thread;
};

LdapSearch::LdapSearch(ConsoleCore& core, LdapResultList& list, QObject* parent)
    : QObject(parent), m_core(core), m_list(list)
{
}

// The workers' relays hold a plain pointer to this object, so the threads must be joined before it
// is destroyed.
LdapSearch::~LdapSearch() { StopSearch(); }

QString LdapSearch::checkLdap(const QString& text)
{
    if (ValInt(m_core.GetSetting(L::NoConversion)) == 1)
        return text;
    QString out;
    for (QChar c : text) {
        out += ConvertUmlauts(QString(c));
        // Any event may run here, even another suche_Ldap or StopSearch, so callers must check
        // their state again afterwards.
        QCoreApplication::processEvents();
    }
    return out;
}

void LdapSearch::initLdapAtrib()
{
    // A distinguished name may hold any letter.
    m_base = m_core.settings().text(L::Suchbasis);
    for (int i = 0; i < 7; ++i)
        m_attributes[i] = m_core.GetSetting(*kAttributeKeys[i]);
}

void LdapSearch::suche_Ldap(const QString& text, int mode)
{
    // The rows of an earlier search would join this one's.
    abandonAll();
    if (m_stopped)
        return;
    const QString t = checkLdap(text);
    // The console may have closed while the conversion let events run.
    if (m_stopped)
        return;
    initLdapAtrib();
    const QByteArray server = m_core.GetSetting(L::IpAdresse);
    const double port = Val(m_core.GetSetting(L::IPort));
    // The index follows kAttributeKeys: 0 is Name, 2 is Firma.
    const QByteArray filterAttribute = m_attributes[mode == 0 ? 0 : 2];
    if (server.isEmpty()) {
        m_list.SetMainBusyPointer(false);
        return;
    }
    const double timeout = Val(m_core.GetSetting(L::Timeout));
    const double sizeLimit = Val(m_core.GetSetting(L::sizelimit));
    // Server and port are stored before the checks because recordFailure puts them into the record
    // of a refused search too.
    m_server = server;
    // Clamped first, since converting a double outside the range of qint64 is undefined. This
    // value serves only the error record; the request takes its port after the range check.
    m_port = qint64(std::nearbyint(std::clamp(port, -1e18, 1e18)));

    m_list.SetMainBusyPointer(true);
    m_list.SetResultDrawing(false);
    m_list.ClearResults();

    LdapRequest request;
    // The checks stop at the first failure, so one record is written even when several settings
    // are bad.
    const std::optional<StartFailure> failure = [&]() -> std::optional<StartFailure> {
        const int filterIndex = mode == 0 ? 0 : 2;
        for (int i = 0; i < 7; ++i) {
            const QByteArray& a = m_attributes[i];
            // An empty name asks for nothing and matches nothing; as the
            // filter's attribute it would leave no filter.
            if (a.isEmpty() ? i == filterIndex : !IsAttributeDescription(a))
                return StartFailure{kInvalidValue, QByteArray("Invalid property value: Ldap/") + kAttributeKeys[i]->key +
                                                       " is not an attribute name"};
            if (!a.isEmpty())
                request.attributes.push_back(a.toStdString());
        }
        if (!isHost(server))
            return StartFailure{kInvalidValue, "Invalid property value: Ldap/IpAdresse is not a host"};
        // Written as a negated range so that a NaN is refused as well.
        if (!(port >= 1 && port <= 65535))
            return StartFailure{kInvalidValue, "Invalid property value: Ldap/IPort is not a port"};
        if (auto f = limitOf("Timeout", timeout, &request.timeLimit))
            return f;
        if (auto f = limitOf("sizelimit", sizeLimit, &request.sizeLimit))
            return f;
        return std::nullopt;
    }();
    if (failure) {
        m_list.SetMainBusyPointer(false);
        recordFailure(failure->code, failure->description);
        // No completion follows: the list must not stay undrawn.
        m_list.SetResultDrawing(true);
        return;
    }
    request.host = server.toStdString();
    request.port = int(std::nearbyint(port));
    request.base = wire(m_base);
    // The attribute name is ASCII (checked above); the value goes as typed.
    request.filter = (filterAttribute + "=" + EscapeFilterValue(t.toUtf8())).toStdString();
    // A copy, because initLdapAtrib may read changed settings while entries of this search are
    // still arriving; they must be matched against the names that were requested.
    m_rowAttributes = m_attributes;
    start(std::move(request));
}

void LdapSearch::start(LdapRequest request)
{
    // Needed again although suche_Ldap began with it: events run during the text conversion may
    // have started another search.
    abandonAll();
    // Counting starts at 1, which leaves 0 free to mean that no search is current.
    const quint64 id = ++m_counter;
    auto worker = std::make_unique<Worker>(*this, id, std::move(request));
    Worker* w = worker.get();
    // The list owns the worker through a pointer, so w stays valid for the thread until reap has
    // joined it.
    m_workers.push_back(std::move(worker));
    m_current = id;
    w->thread = std::thread([w] {
        // libldap writes to a connection the server may have closed (the
        // unbind at the end); the broken pipe must not end the program.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        w->job.run();
        w->finished.store(true);
    });
}

void LdapSearch::abandonAll()
{
    // Cancelling only asks; the worker notices between its waits for the server, so nothing here
    // blocks.
    for (const auto& w : m_workers)
        w->job.cancel();
    m_current = 0;
    reap(false);
}

void LdapSearch::reap(bool wait)
{
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (wait || (*it)->finished.load()) {
            // Destroying a thread that is still joinable ends the program, so the join must come
            // before the erase. Without wait, only finished workers are joined, which takes hardly
            // any time.
            if ((*it)->thread.joinable())
                (*it)->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

bool LdapSearch::workerRunning() const
{
    for (const auto& w : m_workers)
        if (!w->finished.load())
            return true;
    return false;
}

void LdapSearch::StopSearch()
{
    // Set first and never cleared, so a suche_Ldap suspended in its event pass gives up when it
    // resumes.
    m_stopped = true;
    abandonAll();
    reap(true);
}

void LdapSearch::recordFailure(int code, const QByteArray& description)
{
    ErrorRecord rec;
    // Number and text stand together without a separator, as in "6Overflow".
    rec.text = QByteArray::number(code) + description;
    rec.source = "Suche_ldap";
    rec.detail = m_server + " / " + " " + QByteArray::number(m_port);
    m_core.Write_ErrorLog(rec);
}

void LdapSearch::LdapSearchResult(quint64 search, const LdapEntry& entry)
{
    if (search == 0 || search != m_current)
        return;
    std::array<QString, 7> values;
    // An attribute with several values arrives as several items, and the last one stays in the
    // column. If two settings name the same attribute, only the earlier column is filled, because
    // the inner loop stops at the first match.
    for (const LdapAttribute& a : entry) {
        for (int i = 0; i < 7; ++i) {
            if (a.name == m_rowAttributes[i]) {
                values[i] = a.value;
                break;
            }
        }
    }
    ResultRow row;
    row.name = values[0] + u' ' + values[1];
    row.company = values[2];
    row.office = values[3];
    row.mobile = values[4];
    row.home = values[5];
    row.email = values[6];
    m_list.AddResultRow(row);
}

void LdapSearch::LdapEntryFailed(quint64 search, int code, const QByteArray& description)
{
    if (search == 0 || search != m_current)
        return;
    // A failed entry does not end the search: the pointer stays busy and later entries still add
    // rows.
    ErrorRecord rec;
    rec.text = QByteArray::number(code) + description;
    rec.source = "LdapSearchResult";
    m_core.Write_ErrorLog(rec);
    m_core.prompter().MsgBox(description, Msg::OkOnly, m_core.App_Title());
}

void LdapSearch::LdapError(quint64 search, int code, const QByteArray& description)
{
    if (search == 0 || search != m_current)
        return;
    // Drawing stays off here because the job reports completion after each failure, and
    // LdapSearchComplete switches it on.
    m_list.SetMainBusyPointer(false);
    recordFailure(code, description);
}

void LdapSearch::LdapSearchComplete(quint64 search)
{
    if (search == 0 || search != m_current)
        return;
    m_list.SetMainBusyPointer(false);
    m_list.SetResultDrawing(true);
    if (m_list.ResultCount() >= 1)
        m_list.SelectResult(1);
    // The worker reports completion before it sets finished, so it may be missed here; the next
    // search or StopSearch then collects it.
    reap(false);
}

} // namespace pultora
