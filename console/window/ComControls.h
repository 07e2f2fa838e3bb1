#pragma once
// The main window's controls made by ProgID from the control libraries of the
// program folder, each with its site in the window that asks for it.
#include "console/window/frm_main.h"

#include <QString>
#include <memory>

class ComContainer;
class ComRegistry;

namespace pultora {

class ComControls {
public:
    explicit ComControls(const QString& programFolder);
    ~ComControls();
    ComControls(const ComControls&) = delete;
    ComControls& operator=(const ComControls&) = delete;

    // A factory for one window; this object must outlive the window's controls.
    ControlFactory factory();

private:
    QWidget* create(const QString& progId, const QString& name, int index, QWidget* parent, QString* error);

    std::unique_ptr<ComRegistry> m_registry;
    std::unique_ptr<ComContainer> m_container;
};

} // namespace pultora
