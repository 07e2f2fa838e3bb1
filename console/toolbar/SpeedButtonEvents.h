#pragma once
// The main window's speed button SpeedBt: a left-button release dials the
// number it shows (its right-button press pops up the speed menu, which the
// main window does itself).
#include <QObject>

namespace pultora {

class Comm;
class frm_main;

class SpeedButtonEvents : public QObject {
    Q_OBJECT
public:
    SpeedButtonEvents(frm_main& window, Comm& comm);

    // Button 1 left, 2 right.
    void SpeedBt_MouseUp(int button);

private:
    frm_main& m_window;
    Comm& m_comm;
};

} // namespace pultora
