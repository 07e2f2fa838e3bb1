#pragma once
// The key commands of the BLF key menu on the real pages and the key file:
// one key set, a key position inserted or deleted, and the lines chosen in
// the port-list window put on the keys from a key on. Each change is in the
// key file before the page shows it.
#include "console/window/BlfKeyEditor.h"

#include <QByteArray>

namespace pultora {

class BlfPages;
class BlfPortList;
class ConsoleCore;

class BlfKeyEditing : public BlfKeyEditor {
public:
    BlfKeyEditing(ConsoleCore& core, BlfPages& pages, BlfPortList& portList)
        : m_core(core), m_pages(pages), m_portList(portList) {}

    // The key shown at index on the section's page, when that page is loaded, is brought up to date.
    void Set_BLF_Key(const QByteArray& section, int16_t index, const QByteArray& number, const QByteArray& name,
                     int16_t mode) override;
    // mode 1 inserts; any other value deletes.
    void Move_BLF_Keys(const QByteArray& section, int16_t index, int16_t mode) override;
    // Also writes entries at and beyond the page's key count; they are not shown.
    void Import_BLF_Liste(const QByteArray& section, QWidget* page, int16_t firstIndex) override;
    void Refresh_BLF_Tasten() override;
    void SetPageResizerAttached(QWidget* page, bool attached) override;

private:
    void cannotWrite(const char* operation, const QByteArray& section, int index);

    ConsoleCore& m_core;
    BlfPages& m_pages;
    BlfPortList& m_portList;
};

} // namespace pultora
