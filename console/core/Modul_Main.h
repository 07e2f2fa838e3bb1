#pragma once

namespace pultora {

class ConsoleCore;
class MainWindowSeam;
class SingleInstance;

namespace Modul_Main {

// The console's start-up. Ends at once (false) when another console runs,
// after asking it to raise its window; otherwise fixes paths and settings,
// loads texts, colours and the keyboard table, writes the log's start line,
// shows the main window without waiting and answers true.
bool Main(ConsoleCore& core, SingleInstance& instance, MainWindowSeam& window);

}
}
