#pragma once
// A companion window that places itself from its settings section and saves
// its position and size there when it unloads: the toolbar window is one.
// Until the section holds a value, the window has its design place and size.
#include "platform/settings/SettingsKeys.h"

#include <QWidget>

namespace pultora {

class ConsoleCore;

class CompanionWindow : public QWidget {
    Q_OBJECT
public:
    // place: one of the key table's, kept for the unload. shownFlag: the
    // flag of the console that says the window is loaded.
    CompanionWindow(ConsoleCore& core, const setting::Place& place, bool& shownFlag, QWidget* owner);
    void unload();
    // Shows or hides the window while it stays loaded (its owner minimised and restored).
    void putOnScreen(bool shown);

private:
    ConsoleCore& m_core;
    setting::Place m_place;
    bool& m_shown;
};

} // namespace pultora
