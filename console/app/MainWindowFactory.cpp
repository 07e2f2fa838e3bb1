/*
 * Gives start-up a ConsoleWindowHost with default options, owned by the caller.
 */
#include "console/app/MainWindowFactory.h"

#include "console/app/ConsoleWindowHost.h"

namespace pultora {

std::unique_ptr<MainWindowSeam> CreateMainWindow(ConsoleCore& core)
{
    return std::make_unique<ConsoleWindowHost>(core);
}

}
