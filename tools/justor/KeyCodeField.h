#pragma once
// The rule of a key-code field: digits and Backspace pass, every other typed
// character is discarded.
class QKeyEvent;

namespace pultora::justor {

// The character code that goes on into the field: keyAscii itself, or 0 when
// it is discarded.
int TextKey_KeyPress(int keyAscii);

// True when a key press must not reach the field: it types a character that
// the rule discards (a paste counts as typing Ctrl+V).
bool DiscardKey(const QKeyEvent& event);

}
