#pragma once
// What the message intake reaches outside the protocol: the main window, the
// set-up timers of the link life cycle, the BLF painting, the status list,
// the operator's message box, the call icons and the phone-book VIP test.
// Each may be null (or empty) until its owner exists: nothing is shown then.
#include "console/core/ConsoleCore.h"

#include <QByteArray>
#include <functional>

namespace pultora {

class BlfPainter;
class ConsoleWindow;
class Prompter;
class SetupTimers;
class StatusListView;

struct IntakeHooks {
    ConsoleWindow* window = nullptr;
    SetupTimers* timers = nullptr;
    BlfPainter* blfPainter = nullptr;
    StatusListView* statusList = nullptr;
    Prompter* prompter = nullptr;
    // The call icons as last loaded (start-up, a save of the settings
    // dialog); read at every new entry. Null: the built-in numbers.
    const CallIcons* icons = nullptr;
    // The phone book in use (3 = the own database); null: none.
    std::function<int()> PhoneBookType;
    // The VIP test of a caller's number in the own phone book; null: never VIP.
    std::function<bool(const QByteArray& number)> Dao_findPhoneNumber;
};

} // namespace pultora
