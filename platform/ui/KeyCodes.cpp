/*
 * Translates Qt key, modifier and mouse-button values into Windows virtual-key codes, bit masks
 * and Windows-1252 character codes, and virtual-key codes back into Qt keys. Letters, digits and
 * function keys are worked out from contiguous ranges; the rest is searched in one table that
 * serves both directions, so the order of its rows matters on the way back. The key lookups return
 * 0 for no match, while the character conversion uses -1, because 0 is a character there.
 */
#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>
#include <QString>

namespace keys {

namespace {

struct KeyPair {
    int qt;
    int vk;
};

// Keys whose code is not their character; main block with a US layout, plus the
// German letters that sit on the OEM keys.
const KeyPair kKeyTable[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39},
    {Qt::Key_Down, 40}, {Qt::Key_Select, 41}, {Qt::Key_Print, 44}, {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46}, {Qt::Key_Help, 47}, {Qt::Key_Meta, 91}, {Qt::Key_Super_L, 91},
    {Qt::Key_Super_R, 92}, {Qt::Key_Menu, 93}, {Qt::Key_Sleep, 95}, {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188}, {Qt::Key_Less, 188}, {Qt::Key_Minus, 189}, {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190}, {Qt::Key_Greater, 190}, {Qt::Key_Slash, 191}, {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    {Qt::Key_Exclam, 49}, {Qt::Key_At, 50}, {Qt::Key_NumberSign, 51}, {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53}, {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56}, {Qt::Key_ParenLeft, 57}, {Qt::Key_ParenRight, 48},
    {Qt::Key_Udiaeresis, 186}, {Qt::Key_Odiaeresis, 192}, {Qt::Key_Adiaeresis, 222},
    {Qt::Key_ssharp, 219},
};

// Number-block keys when Qt reports them with the keypad flag.
int keypadKey(int qtKey)
{
    // Keypad digits have codes of their own: 5 on the number block gives 96 + 5 = 101, in the main
    // row 53.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: return 110;
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    // With 0 the caller goes on to the main-block rules, so keypad Enter still becomes 13 and
    // keypad Home 36.
    default: return 0;
    }
}

// Windows-1252 bytes 0x80..0x9F; 0 where the code page leaves a hole.
const char16_t k1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

} // namespace

int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The keypad test must come first, or the digit range below would claim number-block digits as
    // main-row ones.
    if (modifiers & Qt::KeypadModifier) {
        if (int vk = keypadKey(qtKey))
            return vk;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // Both ranges run without gaps, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    for (const KeyPair& p : kKeyTable) {
        if (p.qt == qtKey)
            return p.vk;
    }
    return 0;
}

int virtualKey(const QKeyEvent* event)
{
    return event ? virtualKey(event->key(), event->modifiers()) : 0;
}

// The way back loses detail: a keypad digit comes back as the plain digit without its keypad flag,
// and keypad operators (106 to 111) give 0.
int qtKeyFromVirtualKey(int vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    if (vk >= 96 && vk <= 105)
        return Qt::Key_0 + (vk - 96);
    if (vk >= 112 && vk <= 135)
        return Qt::Key_F1 + (vk - 112);
    // Where several Qt keys share a code the first row wins: 13 gives Key_Return, not Key_Enter,
    // and 186 gives Key_Semicolon, not Key_Udiaeresis.
    for (const KeyPair& p : kKeyTable) {
        if (p.vk == vk)
            return p.qt;
    }
    return 0;
}

int shiftState(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= kShift;
    if (m & Qt::ControlModifier)
        s |= kCtrl;
    if (m & Qt::AltModifier)
        s |= kAlt;
    return s;
}

int buttonState(Qt::MouseButtons b)
{
    int s = 0;
    if (b & Qt::LeftButton)
        s |= kLeftButton;
    if (b & Qt::RightButton)
        s |= kRightButton;
    if (b & Qt::MiddleButton)
        s |= kMiddleButton;
    return s;
}

int buttonCode(Qt::MouseButton b) { return buttonState(Qt::MouseButtons(b)); }

// The keypad flag is masked out because Enter on the number block carries it; any other modifier
// makes the answer false.
bool isPlainEnter(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

int cp1252FromChar(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    // The position in the table is the offset from 0x80: the euro sign, 0x20AC, stands at 0 and
    // gives 0x80.
    for (int i = 0; i < 32; ++i) {
        if (k1252High[i] != 0 && k1252High[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

int keyAscii(const QKeyEvent* event)
{
    if (!event)
        return 0;
    // These keys are settled before the Ctrl rule and the event's text, so Ctrl with Enter still
    // gives 13.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    // Ctrl with a letter gives its control code, counted from A as 1: Ctrl+C is 3.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    const QString text = event->text();
    // Keys without text, and text of more than one UTF-16 unit, have no single character code.
    if (text.size() != 1)
        return 0;
    const int b = cp1252FromChar(text.at(0).unicode());
    return b < 0 ? 0 : b;
}

} // namespace keys
