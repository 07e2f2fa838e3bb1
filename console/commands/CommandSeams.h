#pragma once
// The windows and services that the menu commands reach beyond the main
// window, and the starter of the programs they open.
namespace pultora {

class BlfKeyEditor;
class PhoneBookCommands;
class PortListWindow;
class ServiceWindows;
class SettingsDialog;
namespace contacts {
class ProcessStarter;
}

struct CommandSeams {
    BlfKeyEditor& blf;
    PortListWindow& portList;
    ServiceWindows& service;
    PhoneBookCommands& phoneBook;
    SettingsDialog& settings;
    contacts::ProcessStarter& processes;
};

} // namespace pultora
