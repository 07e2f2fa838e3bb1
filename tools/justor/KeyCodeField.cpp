#include "tools/justor/KeyCodeField.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace pultora::justor {

int TextKey_KeyPress(int keyAscii)
{
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8)
        return keyAscii;
    return 0;
}

bool DiscardKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Paste))
        return TextKey_KeyPress(22) == 0;
    // Focus moves and the window's own keys are no typed characters.
    switch (event.key()) {
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape: case Qt::Key_Delete:
        return false;
    case Qt::Key_Backspace:
        return TextKey_KeyPress(8) == 0;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return false;   // arrows, Delete, Home: no character
    return TextKey_KeyPress(text.at(0).unicode()) == 0;
}

}
