#pragma once
// The main window's display keys KuvButtonMenu_0.._2: they press the left, OK
// and right keys of the console telephone, to step through its display.
#include <QObject>

namespace pultora {

class Comm;
class ConsoleCore;
class frm_main;

class DisplayKeys : public QObject {
    Q_OBJECT
public:
    DisplayKeys(frm_main& window, ConsoleCore& core, Comm& comm);

    void KuvButtonMenu_Click(int index);

private:
    ConsoleCore& m_core;
    Comm& m_comm;
};

} // namespace pultora
