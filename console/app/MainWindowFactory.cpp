#include "console/app/MainWindowFactory.h"

#include "console/window/MainWindowHost.h"

namespace pultora {

std::unique_ptr<MainWindowSeam> CreateMainWindow(ConsoleCore& core)
{
    return std::make_unique<MainWindowHost>(core);
}

}
