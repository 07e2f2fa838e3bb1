#pragma once
// The key commands of the BLF key menu on the real pages. Editing single keys
// and importing from the port-list window come with the key editor; until
// then those commands say so in the trace.
#include "console/window/BlfKeyEditor.h"
#include "console/window/UnbuiltWindows.h"

namespace pultora {

class BlfPages;
class ConsoleCore;

class BlfKeyEditing : public BlfKeyEditor {
public:
    BlfKeyEditing(ConsoleCore& core, BlfPages& pages) : m_unbuilt(core), m_pages(pages) {}

    void Set_BLF_Key(const QByteArray& section, int16_t index, const QByteArray& number, const QByteArray& name,
                     int16_t mode) override
    {
        m_unbuilt.Set_BLF_Key(section, index, number, name, mode);
    }
    void Move_BLF_Keys(const QByteArray& section, int16_t index, int16_t mode) override
    {
        m_unbuilt.Move_BLF_Keys(section, index, mode);
    }
    void Import_BLF_Liste(const QByteArray& section, QWidget* page, int16_t firstIndex) override
    {
        m_unbuilt.Import_BLF_Liste(section, page, firstIndex);
    }
    void Refresh_BLF_Tasten() override;
    void SetPageResizerAttached(QWidget* page, bool attached) override;

private:
    UnbuiltWindows m_unbuilt;
    BlfPages& m_pages;
};

} // namespace pultora
