#pragma once
// The settings dialog.
class QWidget;

namespace pultora {

class SettingsDialog {
public:
    virtual ~SettingsDialog() = default;
    // Shows the dialog modal; returns when it has closed, saved or cancelled.
    virtual void Show_frm_setup(QWidget* owner) = 0;
};

} // namespace pultora
