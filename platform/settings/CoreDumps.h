#pragma once

namespace pultora {

// Keeps the process's memory out of core files and away from debuggers of
// the same user (PR_SET_DUMPABLE 0), as a program does once it holds a
// secret. It stays so for the rest of the process. False when the system
// refused it.
bool KeepOutOfCoreDumps();

// Whether a crash of this process would write a core file.
bool Dumpable();

}
