#pragma once
// The main window's status list roListBox2: a column event sets the sort
// column, a double click dials the member's number (second column). The
// status timer's tick, which ends the display, is the main window's.
#include <QObject>

namespace pultora {

class Comm;
class frm_main;

class StatusListEvents : public QObject {
    Q_OBJECT
public:
    StatusListEvents(frm_main& window, Comm& comm);

    void ColumnClick(int column);
    void DblClick();

private:
    frm_main& m_window;
    Comm& m_comm;
};

} // namespace pultora
