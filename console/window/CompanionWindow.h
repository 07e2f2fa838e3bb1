#pragma once
// A companion window that places itself from its settings section and saves
// its position and size there when it unloads: the toolbar window is one.
#include <QByteArray>
#include <QWidget>

namespace pultora {

class ConsoleCore;

class CompanionWindow : public QWidget {
    Q_OBJECT
public:
    // shownFlag: the flag of the console that says the window is loaded.
    CompanionWindow(ConsoleCore& core, const QByteArray& section, bool& shownFlag, QWidget* owner);
    void unload();
    // Shows or hides the window while it stays loaded (its owner minimised and restored).
    void putOnScreen(bool shown);

private:
    ConsoleCore& m_core;
    QByteArray m_section;
    bool& m_shown;
};

} // namespace pultora
