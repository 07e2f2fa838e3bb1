/*
 * Sets and reads the process's dumpable flag; a failed query reads as false.
 */
#include "platform/settings/CoreDumps.h"

#include <sys/prctl.h>

namespace pultora {

bool KeepOutOfCoreDumps()
{
    return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
}

bool Dumpable()
{
    return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) > 0;
}

}
