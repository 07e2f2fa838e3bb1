/*
 * Loads the LDAP library at run time and hands out a table of its functions, looked up by name.
 * The first call of functions() runs load(), and its outcome, good or bad, stays in a static for
 * the rest of the process, so a failed load is not tried again. isLoaded() stands apart from that
 * table: it asks the loader itself and causes no load.
 */
#include "platform/ldap/LdapLibrary.h"

#include <dlfcn.h>

namespace pultora::ldaplib {
namespace {

struct Loaded {
    Functions functions{};
    bool ok = false;
    QByteArray error;
};

// Writes the error only while it is still empty, so after several misses the text names the first
// one.
template <typename F>
bool resolve(void* handle, const char* name, F& slot, QByteArray& error)
{
    slot = reinterpret_cast<F>(dlsym(handle, name));
    if (!slot && error.isEmpty())
        error = QByteArray("The LDAP library ") + PULTORA_LDAP_SONAME + " has no function " + name;
    return slot != nullptr;
}

Loaded load()
{
    Loaded l;
    // Never closed: a search thread may still be in it when the program ends.
    void* h = dlopen(PULTORA_LDAP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        l.error = QByteArray("The LDAP library cannot be loaded: ") + (why ? why : PULTORA_LDAP_SONAME);
        return l;
    }
    Functions& f = l.functions;
    // Joined with &= and not &&, so the lookups go on after a miss; a single miss still makes
    // functions() refuse the whole table.
    bool ok = true;
    ok &= resolve(h, "ldap_initialize", f.initialize, l.error);
    ok &= resolve(h, "ldap_set_option", f.set_option, l.error);
    ok &= resolve(h, "ldap_get_option", f.get_option, l.error);
    ok &= resolve(h, "ldap_sasl_bind", f.sasl_bind, l.error);
    ok &= resolve(h, "ldap_search_ext", f.search_ext, l.error);
    ok &= resolve(h, "ldap_result", f.result, l.error);
    ok &= resolve(h, "ldap_parse_result", f.parse_result, l.error);
    ok &= resolve(h, "ldap_abandon_ext", f.abandon_ext, l.error);
    ok &= resolve(h, "ldap_unbind_ext", f.unbind_ext, l.error);
    ok &= resolve(h, "ldap_msgfree", f.msgfree, l.error);
    ok &= resolve(h, "ldap_first_attribute", f.first_attribute, l.error);
    ok &= resolve(h, "ldap_next_attribute", f.next_attribute, l.error);
    ok &= resolve(h, "ldap_get_values_len", f.get_values_len, l.error);
    ok &= resolve(h, "ldap_value_free_len", f.value_free_len, l.error);
    ok &= resolve(h, "ldap_memfree", f.memfree, l.error);
    ok &= resolve(h, "ldap_err2string", f.err2string, l.error);
    ok &= resolve(h, "ber_free", f.ber_free, l.error); // from liblber, which libldap brings
    ok &= resolve(h, "ber_pvt_opt_on", f.opt_on, l.error);
    l.ok = ok;
    return l;
}

} // namespace

const Functions* functions(QByteArray* error)
{
    // Initialising a local static is thread-safe: callers that arrive together wait for the one
    // load().
    static const Loaded loaded = load(); // once per process, like the library itself
    if (!loaded.ok && error)
        *error = loaded.error;
    return loaded.ok ? &loaded.functions : nullptr;
}

bool isLoaded()
{
    // RTLD_NOLOAD gives a handle only when the library is already in the process.
    void* h = dlopen(PULTORA_LDAP_SONAME, RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h); // only the count this look took
    return h != nullptr;
}

} // namespace pultora::ldaplib
