#pragma once
// One directory search as it goes to the server: anonymous, protocol 3, the
// whole subtree below the base. Texts are UTF-8, ready for the wire.
#include <string>
#include <vector>

namespace pultora {

struct LdapRequest {
    std::string host;                    // a name or an address (IPv6 without brackets)
    int port = 389;
    std::string base;
    std::vector<std::string> attributes; // requested in this order
    std::string filter;
    int timeLimit = 5;                   // seconds; 0: no limit (also no client deadline)
    int sizeLimit = 100;                 // entries; 0: no limit
};

} // namespace pultora
