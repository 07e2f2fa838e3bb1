#pragma once
// The one port-list window of the console: opened from the service menu, read
// by the paste of the BLF key menu while the copy mode is set.
#include "console/window/PortListWindow.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

class ComRegistry;

namespace pultora {

class ConsoleCore;
class PortRecords;
class frm_import;

class BlfPortList : public PortListWindow {
public:
    BlfPortList(ConsoleCore& core, ComRegistry& registry, const PortRecords& ports, bool& importCopyMode)
        : m_core(core), m_registry(registry), m_ports(ports), m_importCopyMode(importCopyMode) {}
    ~BlfPortList() override;
    BlfPortList(const BlfPortList&) = delete;
    BlfPortList& operator=(const BlfPortList&) = delete;

    // Loads the window when it is not loaded, then shows it modeless.
    void Show_frm_import(QWidget* owner) override;
    // Closes the window (saving its place) when it is loaded.
    void unload();
    // The loaded window, else null.
    frm_import* window() const;

private:
    ConsoleCore& m_core;
    ComRegistry& m_registry;
    const PortRecords& m_ports;
    bool& m_importCopyMode;
    QPointer<frm_import> m_window;
};

} // namespace pultora
