#pragma once
// The attendant protocol of one console: its state tables, the feature-code
// table, the sender, the attendant commands, the keypad procedures and the
// feature-message handlers, wired together. Made fresh per console (and test).
//
// Wiring: the links put their ports into `ports` when they start (and null them
// when they end) and set `state.InterfaceType`; the console's link side sets
// `view` (what it shows on the main window), the console-server link sets
// `server` while it lives. A null view or server shows or sends nothing.
#include "console/protocol/AttendantCommands.h"
#include "console/protocol/ConsoleState.h"
#include "console/protocol/FeatureCodes.h"
#include "console/protocol/FeatureMessages.h"
#include "console/protocol/KeypadFeatures.h"
#include "console/protocol/LinkPorts.h"
#include "console/protocol/Sender.h"

namespace pultora {

class LinkServices;
class OperatorView;
class ServerLineSender;

class Comm {
public:
    explicit Comm(LinkServices& services)
        : services(services),
          sender(state, ports, services),
          commands(state, FeatureCodes, sender, services, view),
          keypad(state, FeatureCodes, sender, commands, services, view, server),
          features(state, FeatureCodes, sender, services, view) {}

    Comm(const Comm&) = delete;
    Comm& operator=(const Comm&) = delete;

    LinkServices& services;
    OperatorView* view = nullptr;
    ServerLineSender* server = nullptr;
    LinkPorts ports;

    ConsoleState state;
    pultora::FeatureCodes FeatureCodes;
    Sender sender;
    AttendantCommands commands;
    KeypadFeatures keypad;
    FeatureMessages features;
};

} // namespace pultora
