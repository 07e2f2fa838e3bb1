#pragma once
// The application object of every program of the system, the console and its
// companion programs alike, so that they start the same way.
#include <QApplication>

namespace pultora {

namespace program_detail {
// Made before the toolkit: its first look for the session bus comes while the
// application object is made, and must already find the rule applied.
struct SessionBusRule {
    SessionBusRule();
};
} // namespace program_detail

// Where no session bus runs, the program starts none (KeepFromLaunchingASessionBus);
// its windows are laid out in the dialog font.
class ProgramApplication : private program_detail::SessionBusRule, public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
};

} // namespace pultora
