#pragma once

namespace pultora {

class ConsoleCore;
class MainWindowSeam;
class SingleInstance;

namespace Modul_Main {

enum Start {
    Shown,               // the console runs
    AnotherConsoleRuns,  // it was asked to raise its window; this start ends
    CannotStart,         // the operator and the log were told why
};

// The console's start-up. Ends at once when another console runs, after
// asking it to raise its window, or when this user can hold no single-instance
// lock; otherwise fixes paths and settings, loads texts, colours and the
// keyboard table, writes the log's start line and shows the main window
// without waiting.
Start Main(ConsoleCore& core, SingleInstance& instance, MainWindowSeam& window);

}
}
