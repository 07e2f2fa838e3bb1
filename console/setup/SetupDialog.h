#pragma once
// The settings dialog as the main window's menu command opens it.
#include "console/setup/SetupParts.h"
#include "console/window/SettingsDialog.h"

namespace pultora {

class ConsoleCore;

class SetupDialog : public SettingsDialog {
public:
    SetupDialog(ConsoleCore& core, SetupParts parts);
    // A fresh dialog at every opening, so every opening shows the stored values.
    void Show_frm_setup(QWidget* owner) override;

private:
    ConsoleCore& m_core;
    SetupParts m_parts;
};

} // namespace pultora
