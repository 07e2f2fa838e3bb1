#pragma once
// The main window's status list, speed button and display keys: what the
// operator's clicks on them do, for one main window, made after it.
#include <QPointer>

namespace pultora {

class Comm;
class ConsoleCore;
class DisplayKeys;
class SpeedButtonEvents;
class StatusListEvents;
class frm_main;

class MainPanels {
public:
    MainPanels(frm_main& main, ConsoleCore& core, Comm& comm);
    ~MainPanels();
    MainPanels(const MainPanels&) = delete;
    MainPanels& operator=(const MainPanels&) = delete;

private:
    // Children of the window: whichever goes first takes them with it.
    QPointer<StatusListEvents> m_statusList;
    QPointer<SpeedButtonEvents> m_speed;
    QPointer<DisplayKeys> m_displayKeys;
};

} // namespace pultora
