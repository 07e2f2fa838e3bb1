/*
 * Looks up an X atom by name, waiting for the server's reply on each call since nothing is cached.
 */
#include "platform/ui/XcbAtom.h"

#include <cstdlib>
#include <cstring>

namespace pultora::ui {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    // The 0 lets the server create an atom that does not exist yet.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace pultora::ui
