#pragma once

#include <memory>

namespace pultora {

class ConsoleCore;
class MainWindowSeam;

// The console's main window, as start-up shows and raises it.
std::unique_ptr<MainWindowSeam> CreateMainWindow(ConsoleCore& core);

}
