/*
 * Checks the translation of Qt key and mouse values into numeric codes: virtual keys and back,
 * modifier and button bit masks, and character codes. The functions are plain mappings without
 * shared state, so tables of input and expected number cover them. Input with no counterpart gives
 * 0.
 */
#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

TEST(KeyCodes, VirtualKeysOfQtKeys)
{
    // Modifiers matter for the keypad alone in these rows: 5 is 53 on the main keys and 101 with
    // the keypad modifier, while Shift leaves Z at 90. Return and keypad Enter share 13, so the
    // way back from 13 could not tell them apart.
    struct Case {
        int qt;
        Qt::KeyboardModifiers mods;
        int vk;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65}, {Qt::Key_Z, Qt::ShiftModifier, 90}, {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101}, {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_Return, Qt::NoModifier, 13}, {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27}, {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_F1, Qt::NoModifier, 112}, {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Left, Qt::NoModifier, 37}, {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Comma, Qt::NoModifier, 188}, {Qt::Key_Odiaeresis, Qt::NoModifier, 192},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys::virtualKey(c.qt, c.mods), c.vk) << std::hex << c.qt;
    EXPECT_EQ(keys::qtKeyFromVirtualKey(112), int(Qt::Key_F1));
    EXPECT_EQ(keys::qtKeyFromVirtualKey(65), int(Qt::Key_A));
    EXPECT_EQ(keys::qtKeyFromVirtualKey(9999), 0);
}

TEST(KeyCodes, ShiftAndButtonBits)
{
    // The bits add up: Shift and Alt give 1 + 4 = 5, which leaves 2 for Control.
    EXPECT_EQ(keys::shiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(keys::shiftState(Qt::ControlModifier), 2);
    EXPECT_EQ(keys::buttonCode(Qt::LeftButton), 1);
    EXPECT_EQ(keys::buttonCode(Qt::RightButton), 2);
    EXPECT_EQ(keys::buttonCode(Qt::MiddleButton), 4);
    // A state is a sum of button codes, here 1 + 2 = 3.
    EXPECT_EQ(keys::buttonState(Qt::LeftButton | Qt::RightButton), 3);
}

TEST(KeyCodes, KeyAsciiInTheSingleByteCodePage)
{
    // The code comes from the event's text, not its key: A gives 97 or 65 depending on the text.
    // The euro sign is 0x80 in Windows-1252, U+4E2D has no byte there and gives 0, and a lone
    // Shift carries no text and gives 0 too.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        int ascii;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 97}, {Qt::Key_A, Qt::ShiftModifier, "A", 65},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13}, {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_C, Qt::ControlModifier, "\x03", 3}, {Qt::Key_Adiaeresis, Qt::NoModifier, QString(QChar(0xE4)), 0xE4},
        {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC)), 0x80}, {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x4E2D)), 0},
        {Qt::Key_Shift, Qt::ShiftModifier, QString(), 0},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(keys::keyAscii(&e), c.ascii) << c.text.toStdString();
    }
}

TEST(KeyCodes, PlainEnterIsReturnOrKeypadEnterAlone)
{
    // The keypad modifier merely says where the key sits and does not spoil a plain Enter; Shift
    // or Control does.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        bool plain;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},     {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Return, Qt::ShiftModifier, false}, {Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, false},
        {Qt::Key_Space, Qt::NoModifier, false},     {Qt::Key_Escape, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        // Built as a ShortcutOverride, the event Qt sends to ask whether a widget wants a key
        // before shortcuts get it.
        const QKeyEvent e(QEvent::ShortcutOverride, c.key, c.mods);
        EXPECT_EQ(keys::isPlainEnter(&e), c.plain) << std::hex << c.key << ' ' << int(c.mods);
    }
}
