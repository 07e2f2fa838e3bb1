#include "console/ldap/LdapSearchJob.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ldap/LdapLibrary.h"

#include <QString>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

namespace pultora {
namespace {

using Clock = std::chrono::steady_clock;

// The library as a job finds it once run() has made sure it is there.
const ldaplib::Functions& lib() { return *ldaplib::functions(); }

QString fromWire(const char* bytes, std::size_t size) { return QString::fromUtf8(bytes, qsizetype(size)); }

QByteArray describe(int code) { return QByteArray(lib().err2string(code)); }

// An IPv6 address goes into the URL in brackets.
std::string urlOf(const LdapRequest& r)
{
    const bool v6 = r.host.find(':') != std::string::npos;
    return "ldap://" + (v6 ? "[" + r.host + "]" : r.host) + ":" + std::to_string(r.port) + "/";
}

// The handle of one job; unbound (which also abandons what is running) at the end.
class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (ld)
            lib().unbind_ext(ld, nullptr, nullptr);
    }
    LDAP* ld = nullptr;
};

int lastError(LDAP* ld)
{
    int code = LDAP_OTHER;
    lib().get_option(ld, LDAP_OPT_RESULT_CODE, &code);
    return code;
}

} // namespace

LdapSearchJob::LdapSearchJob(LdapRequest request, LdapSearchSink& sink) : m_request(std::move(request)), m_sink(sink)
{
}

void LdapSearchJob::run()
{
    QByteArray unavailable;
    if (!ldaplib::functions(&unavailable)) {
        if (!cancelled()) {
            m_sink.searchFailed(LDAP_NOT_SUPPORTED, unavailable);
            m_sink.completed();
        }
        return;
    }
    const auto fail = [this](int code) {
        if (cancelled())
            return;
        m_sink.searchFailed(code, describe(code));
        m_sink.completed();
    };
    // A deadline from the settings' time-out; none for 0.
    const auto deadlineAfter = [this](int extraSeconds) -> std::optional<Clock::time_point> {
        if (m_request.timeLimit <= 0)
            return std::nullopt;
        return Clock::now() + std::chrono::seconds(m_request.timeLimit + extraSeconds);
    };

    Handle h;
    int rc = lib().initialize(&h.ld, urlOf(m_request).c_str());
    if (rc != LDAP_SUCCESS || !h.ld)
        return fail(rc != LDAP_SUCCESS ? rc : LDAP_PARAM_ERROR);
    const int version = LDAP_VERSION3;
    lib().set_option(h.ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    // Following a referral would open connections that this job does not watch.
    lib().set_option(h.ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    // The connection is made while the bind waits in slices below, so a
    // server that never answers the connect holds up nothing; libldap only
    // connects this way with a network time-out set.
    lib().set_option(h.ld, LDAP_OPT_CONNECT_ASYNC, lib().opt_on);
    const timeval network{m_request.timeLimit > 0 ? m_request.timeLimit : 24 * 3600, 0};
    lib().set_option(h.ld, LDAP_OPT_NETWORK_TIMEOUT, &network);

    // Waits for the result of one operation; null when the job was cancelled
    // or failed (then the failure has been reported).
    const auto await = [&](int msgid, std::optional<Clock::time_point> deadline, bool entries) -> LDAPMessage* {
        for (;;) {
            if (cancelled()) {
                lib().abandon_ext(h.ld, msgid, nullptr, nullptr);
                return nullptr;
            }
            timeval slice{0, kSliceMs * 1000};
            LDAPMessage* msg = nullptr;
            const int got = lib().result(h.ld, msgid, LDAP_MSG_ONE, &slice, &msg);
            if (got < 0) {
                fail(lastError(h.ld));
                return nullptr;
            }
            if (got == 0) {
                if (deadline && Clock::now() >= *deadline) {
                    lib().abandon_ext(h.ld, msgid, nullptr, nullptr);
                    fail(LDAP_TIMEOUT);
                    return nullptr;
                }
                continue;
            }
            if (entries && got == LDAP_RES_SEARCH_ENTRY) {
                if (!cancelled())
                    deliverEntry(h.ld, msg);
                lib().msgfree(msg);
                continue;
            }
            if (got == LDAP_RES_SEARCH_REFERENCE) {
                lib().msgfree(msg);
                continue;
            }
            return msg;
        }
    };
    const auto resultCode = [&](LDAPMessage* msg) {
        int code = LDAP_OTHER;
        const int parsed = lib().parse_result(h.ld, msg, &code, nullptr, nullptr, nullptr, nullptr, 1);
        return parsed == LDAP_SUCCESS ? code : parsed;
    };

    berval anonymous{0, const_cast<char*>("")};
    int msgid = -1;
    rc = lib().sasl_bind(h.ld, "", LDAP_SASL_SIMPLE, &anonymous, nullptr, nullptr, &msgid);
    if (rc != LDAP_SUCCESS)
        return fail(rc);
    LDAPMessage* bound = await(msgid, deadlineAfter(0), false);
    if (!bound)
        return;
    rc = resultCode(bound);
    if (rc != LDAP_SUCCESS)
        return fail(rc);

    std::vector<char*> attrs;
    for (std::string& a : m_request.attributes)
        attrs.push_back(a.data());
    attrs.push_back(nullptr);
    timeval limit{m_request.timeLimit, 0};
    rc = lib().search_ext(h.ld, m_request.base.c_str(), LDAP_SCOPE_SUBTREE, m_request.filter.c_str(), attrs.data(), 0,
                         nullptr, nullptr, m_request.timeLimit > 0 ? &limit : nullptr, m_request.sizeLimit, &msgid);
    if (rc != LDAP_SUCCESS)
        return fail(rc);
    // The server ends the search at the time limit itself; its answer gets a
    // second more to arrive.
    LDAPMessage* done = await(msgid, deadlineAfter(1), true);
    if (!done)
        return;
    rc = resultCode(done);
    // The entries up to a limit are what the operator asked for: a search cut
    // at a limit ends as any other.
    if (rc != LDAP_SUCCESS && rc != LDAP_SIZELIMIT_EXCEEDED && rc != LDAP_TIMELIMIT_EXCEEDED)
        return fail(rc);
    if (!cancelled())
        m_sink.completed();
}

void LdapSearchJob::deliverEntry(LDAP* ld, LDAPMessage* msg)
{
    LdapEntry entry;
    BerElement* ber = nullptr;
    int code = LDAP_SUCCESS;
    lib().set_option(ld, LDAP_OPT_RESULT_CODE, &code);
    for (char* name = lib().first_attribute(ld, msg, &ber); name; name = lib().next_attribute(ld, msg, ber)) {
        const QByteArray attribute = codepage::toWindows1252(fromWire(name, std::strlen(name)));
        if (berval** values = lib().get_values_len(ld, msg, name)) {
            for (berval** v = values; *v; ++v)
                entry.append({attribute, fromWire((*v)->bv_val, (*v)->bv_len)});
            lib().value_free_len(values);
        }
        lib().memfree(name);
    }
    if (ber)
        lib().ber_free(ber, 0);
    code = lastError(ld);
    if (code != LDAP_SUCCESS)
        m_sink.entryFailed(code, describe(code));
    else
        m_sink.entryFound(entry);
}

} // namespace pultora
