#pragma once
// Everything the console knows about the telephone system and its own calls for
// one run: the port and call tables and the console state variables. One object
// per console context (made fresh in each test); the parsers write it, commands,
// keypad procedures, the call bar and the windows read it.
#include "console/protocol/CallRecords.h"
#include "console/protocol/PortRecords.h"

#include <QByteArray>
#include <array>
#include <cstdint>

namespace pultora {

struct ConsoleState {
    static constexpr int32_t NoCurrentCall = -1;
    static constexpr int32_t NoHeldCall = 65535; // not -1: each variable has its own "none"
    static constexpr int32_t NoHoldIndex = -1;

    PortRecords PortTable;
    CallRecords CallTable;

    // 0 idle, 3 a call is offered, 4 connected; other reported values as they come.
    int16_t AttendantState = 0;
    // The values the main window's load establishes by reporting state 0.
    int32_t CurrentCallRef = NoCurrentCall;
    int32_t HeldCallRef = NoHeldCall;
    int32_t HoldCallIndex = NoHoldIndex;
    // Set by a transfer to a number while it dials; cleared by the alerting report
    // or by console state 0 or 4.
    bool TransferPending = false;
    int32_t OwnPortIndex = 0;
    QByteArray OwnNumber;
    // Park positions 0..10; 1..10 are used, true = occupied.
    std::array<bool, 11> Park_Slots{};
    bool PortTableReceived = false;
    QByteArray PickupNumber;
    // 13 characters of the feature-data message, shown in the support text.
    QByteArray SystemText;

    // The link in use (Setup/UsedPort at link start): below 6 the serial CTI control,
    // 6 the IP CTI link, 7 the softphone, 8 and above a link that sends nothing.
    int InterfaceType = 0;
};

} // namespace pultora
