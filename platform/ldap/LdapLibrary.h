#pragma once
// libldap, opened the first time a directory search needs it instead of at
// the program's start: with it come a dozen libraries (TLS, SASL and their
// helpers) that a console which never searches a directory does not use.
// The header gives the types, constants and prototypes; the functions come
// from the library opened by its run-time name.
#include <QByteArray>
#include <ldap.h>

namespace pultora::ldaplib {

// The functions the console calls, with the header's own signatures.
struct Functions {
    decltype(&::ldap_initialize) initialize;
    decltype(&::ldap_set_option) set_option;
    decltype(&::ldap_get_option) get_option;
    decltype(&::ldap_sasl_bind) sasl_bind;
    decltype(&::ldap_search_ext) search_ext;
    decltype(&::ldap_result) result;
    decltype(&::ldap_parse_result) parse_result;
    decltype(&::ldap_abandon_ext) abandon_ext;
    decltype(&::ldap_unbind_ext) unbind_ext;
    decltype(&::ldap_msgfree) msgfree;
    decltype(&::ldap_first_attribute) first_attribute;
    decltype(&::ldap_next_attribute) next_attribute;
    decltype(&::ldap_get_values_len) get_values_len;
    decltype(&::ldap_value_free_len) value_free_len;
    decltype(&::ldap_memfree) memfree;
    decltype(&::ldap_err2string) err2string;
    decltype(&::ber_free) ber_free;
    // LDAP_OPT_ON is the address of a variable in liblber: this is that address.
    void* opt_on;
};

// Opens the library on the first call (from any thread) and keeps it open.
// Null when it cannot be opened or lacks a function; `error` then says why.
const Functions* functions(QByteArray* error = nullptr);

// Whether the library is in the process yet (opened here or by anyone else).
bool isLoaded();

} // namespace pultora::ldaplib
