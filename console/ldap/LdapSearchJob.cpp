#include "console/ldap/LdapSearchJob.h"

#include "platform/codepage/Cp1252.h"

#include <QString>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

#include <ldap.h>

namespace pultora {
namespace {

using Clock = std::chrono::steady_clock;

QByteArray fromWire(const char* bytes, std::size_t size)
{
    return codepage::toWindows1252(QString::fromUtf8(bytes, qsizetype(size)));
}

QByteArray describe(int code) { return QByteArray(ldap_err2string(code)); }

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
            ldap_unbind_ext(ld, nullptr, nullptr);
    }
    LDAP* ld = nullptr;
};

int lastError(LDAP* ld)
{
    int code = LDAP_OTHER;
    ldap_get_option(ld, LDAP_OPT_RESULT_CODE, &code);
    return code;
}

} // namespace

LdapSearchJob::LdapSearchJob(LdapRequest request, LdapSearchSink& sink) : m_request(std::move(request)), m_sink(sink)
{
}

void LdapSearchJob::run()
{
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
    int rc = ldap_initialize(&h.ld, urlOf(m_request).c_str());
    if (rc != LDAP_SUCCESS || !h.ld)
        return fail(rc != LDAP_SUCCESS ? rc : LDAP_PARAM_ERROR);
    const int version = LDAP_VERSION3;
    ldap_set_option(h.ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    // Following a referral would open connections that this job does not watch.
    ldap_set_option(h.ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    // The connection is made while the bind waits in slices below, so a
    // server that never answers the connect holds up nothing; libldap only
    // connects this way with a network time-out set.
    ldap_set_option(h.ld, LDAP_OPT_CONNECT_ASYNC, LDAP_OPT_ON);
    const timeval network{m_request.timeLimit > 0 ? m_request.timeLimit : 24 * 3600, 0};
    ldap_set_option(h.ld, LDAP_OPT_NETWORK_TIMEOUT, &network);

    // Waits for the result of one operation; null when the job was cancelled
    // or failed (then the failure has been reported).
    const auto await = [&](int msgid, std::optional<Clock::time_point> deadline, bool entries) -> LDAPMessage* {
        for (;;) {
            if (cancelled()) {
                ldap_abandon_ext(h.ld, msgid, nullptr, nullptr);
                return nullptr;
            }
            timeval slice{0, kSliceMs * 1000};
            LDAPMessage* msg = nullptr;
            const int got = ldap_result(h.ld, msgid, LDAP_MSG_ONE, &slice, &msg);
            if (got < 0) {
                fail(lastError(h.ld));
                return nullptr;
            }
            if (got == 0) {
                if (deadline && Clock::now() >= *deadline) {
                    ldap_abandon_ext(h.ld, msgid, nullptr, nullptr);
                    fail(LDAP_TIMEOUT);
                    return nullptr;
                }
                continue;
            }
            if (entries && got == LDAP_RES_SEARCH_ENTRY) {
                if (!cancelled())
                    deliverEntry(h.ld, msg);
                ldap_msgfree(msg);
                continue;
            }
            if (got == LDAP_RES_SEARCH_REFERENCE) {
                ldap_msgfree(msg);
                continue;
            }
            return msg;
        }
    };
    const auto resultCode = [&](LDAPMessage* msg) {
        int code = LDAP_OTHER;
        const int parsed = ldap_parse_result(h.ld, msg, &code, nullptr, nullptr, nullptr, nullptr, 1);
        return parsed == LDAP_SUCCESS ? code : parsed;
    };

    berval anonymous{0, const_cast<char*>("")};
    int msgid = -1;
    rc = ldap_sasl_bind(h.ld, "", LDAP_SASL_SIMPLE, &anonymous, nullptr, nullptr, &msgid);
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
    rc = ldap_search_ext(h.ld, m_request.base.c_str(), LDAP_SCOPE_SUBTREE, m_request.filter.c_str(), attrs.data(), 0,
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
    ldap_set_option(ld, LDAP_OPT_RESULT_CODE, &code);
    for (char* name = ldap_first_attribute(ld, msg, &ber); name; name = ldap_next_attribute(ld, msg, ber)) {
        const QByteArray attribute = fromWire(name, std::strlen(name));
        if (berval** values = ldap_get_values_len(ld, msg, name)) {
            for (berval** v = values; *v; ++v)
                entry.append({attribute, fromWire((*v)->bv_val, (*v)->bv_len)});
            ldap_value_free_len(values);
        }
        ldap_memfree(name);
    }
    if (ber)
        ber_free(ber, 0);
    code = lastError(ld);
    if (code != LDAP_SUCCESS)
        m_sink.entryFailed(code, describe(code));
    else
        m_sink.entryFound(entry);
}

} // namespace pultora
