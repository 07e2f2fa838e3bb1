#pragma once
// The port-list window, from which ports are taken onto BLF keys.
class QWidget;

namespace pultora {

class PortListWindow {
public:
    virtual ~PortListWindow() = default;
    // Shows the window modeless (loads it when it is not loaded).
    virtual void Show_frm_import(QWidget* owner) = 0;
};

} // namespace pultora
