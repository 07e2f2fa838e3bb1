#pragma once
// Keyboard and mouse codes in the form the controls' events and the key tables
// carry them: Windows virtual-key codes (KeyCode), the character code of a
// typed key in the single-byte code page (KeyAscii), the shift bits
// (Shift 1, Ctrl 2, Alt 4) and the mouse-button bits (left 1, right 2, middle 4).
#include <Qt>

class QKeyEvent;

namespace keys {

enum ShiftBits { kShift = 1, kCtrl = 2, kAlt = 4 };
enum ButtonBits { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// Virtual-key codes the controls test for by number.
enum VirtualKey {
    kBack = 8, kTab = 9, kReturn = 13, kShiftKey = 16, kControlKey = 17, kMenuKey = 18,
    kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36,
    kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46,
    kF1 = 112
};

// Virtual-key code of a Qt key (with the keypad flag for the number block);
// 0 for a key without one.
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
int virtualKey(const QKeyEvent* event);

// Qt key for a virtual-key code (letters, digits, function and editing keys);
// 0 when there is none. Used to turn stored key codes into shortcuts.
int qtKeyFromVirtualKey(int vk);

// Shift bits of a modifier set.
int shiftState(Qt::KeyboardModifiers modifiers);

// Bits of the buttons held, or of one button.
int buttonState(Qt::MouseButtons buttons);
int buttonCode(Qt::MouseButton button);

// Character code of a typed key (Enter 13, Esc 27, Backspace 8, Tab 9,
// Ctrl+letter 1..26, else the Windows-1252 byte of its text); 0 when the key
// types no character of that code page.
int keyAscii(const QKeyEvent* event);

// Enter or Return without a modifier (the number block's Enter too): the key
// a focused button takes for itself before the window's default button.
bool isPlainEnter(const QKeyEvent* event);

// Windows-1252 byte of one character; -1 when the code page has none.
int cp1252FromChar(char16_t ch);

} // namespace keys
