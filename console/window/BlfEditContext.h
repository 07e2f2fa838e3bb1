#pragma once
// The BLF key that the operator right-clicked last. The key commands and the
// key editor work on it; both pages share the one record.
#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace pultora {

struct BlfEditContext {
    QByteArray PageSection;  // "BLF1" or "BLF2": the page's section of the key file
    // Held weakly: a page may close while a command asks the operator something.
    QPointer<QWidget> KeyControl;
    QPointer<QWidget> PageWindow;
    int16_t KeyIndex = 0;
    QByteArray KeyNumber;
};

} // namespace pultora
