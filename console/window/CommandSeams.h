#pragma once
// The windows and services that the menu commands reach beyond the main
// window. A null member is a window not built yet: its commands write a trace
// line saying so.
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
    BlfKeyEditor* blf = nullptr;
    PortListWindow* portList = nullptr;
    ServiceWindows* service = nullptr;
    PhoneBookCommands* phoneBook = nullptr;
    SettingsDialog* settings = nullptr;
    contacts::ProcessStarter* processes = nullptr;   // null: real programs
};

} // namespace pultora
