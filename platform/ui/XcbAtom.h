#pragma once
// Atoms of the X server by name, for the few window-manager requests Qt does not offer.
#include <xcb/xcb.h>

namespace pultora::ui {

// XCB_ATOM_NONE when the server does not answer.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name);

} // namespace pultora::ui
