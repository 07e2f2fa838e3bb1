#pragma once
// The BLF key file and the key pages, as the BLF key menu changes them.
#include <QByteArray>
#include <cstdint>

class QWidget;

namespace pultora {

class BlfKeyEditor {
public:
    virtual ~BlfKeyEditor() = default;
    // Writes one key of a page ("BLF1" or "BLF2") and brings the key up to date.
    // mode 1: number and name; 2: an empty entry; 3: a caption-only key (number "XXX").
    virtual void Set_BLF_Key(const QByteArray& section, int16_t index, const QByteArray& number,
                             const QByteArray& name, int16_t mode) = 0;
    // mode 1: an empty key at index, the following keys one place on;
    // mode 2: the key at index removed, the following keys one place back.
    virtual void Move_BLF_Keys(const QByteArray& section, int16_t index, int16_t mode) = 0;
    // The lines chosen in the port-list window, one key each, from firstIndex on.
    virtual void Import_BLF_Liste(const QByteArray& section, QWidget* page, int16_t firstIndex) = 0;
    // Paints every port state of the port table on the keys.
    virtual void Refresh_BLF_Tasten() = 0;
    // Detaches (false) and attaches again (true) the page window's resizer.
    virtual void SetPageResizerAttached(QWidget* page, bool attached) = 0;
};

} // namespace pultora
