#pragma once
// Whether the process has a D-Bus session bus, keeping the bus libraries from
// launching one where it has none, and the environment of the programs it starts.
#include <QProcessEnvironment>

namespace pultora {

// A session bus named by DBUS_SESSION_BUS_ADDRESS ("disabled:" names none),
// or the user bus a session keeps at $XDG_RUNTIME_DIR/bus.
bool SessionBusNamed();

// Without a session bus, the first use of one (the toolkit's menu bar and
// accessibility look for services there, the keyring lives there) makes the
// bus library launch a bus for the display, which outlives the program, as
// do the services it then starts. Named "disabled:", the bus is refused at
// once instead. Call before the first use, before the application object.
// The variable as the process was started with it is kept first, in the
// variable named by SessionBusAsStarted.
void KeepFromLaunchingASessionBus();

// Where the process keeps the bus variable as it was started with it once it
// refused the bus: in its own environment, which every copy of this code in
// the process shares (the program's and its control libraries'). The kernel's
// copy of the start environment cannot serve: once the process is kept out of
// core dumps, it is root's to read. "unset", or "set:" and the value.
inline constexpr char SessionBusAsStarted[] = "PULTORA_SESSION_BUS_AS_STARTED";

// The environment of every program this one starts: its own, with the bus
// variable as this program's parent set it, or unset when it did not. The
// refusal above is this program's own: a browser or mail program it starts
// works with the bus as any program of the session does.
QProcessEnvironment StartEnvironment();

} // namespace pultora
