/*
 * Checks how packed 32-bit colour values become QColor objects, either straight from their bytes
 * or through a table of system colours, and how such a table is filled from a QPalette. Each test
 * builds its own table, so no colour set in one test can reach another.
 */
#include "platform/ui/OleColor.h"
#include "platform/ui/SystemColors.h"

#include <QPalette>
#include <gtest/gtest.h>

TEST(OleColor, PlainValuesAreRgbWithRedLow)
{
    SystemColors table;
    // The low byte 0x40 is red, 0x80 green and 0xFF blue, so the hex digits read in the opposite
    // order to QColor's arguments.
    EXPECT_EQ(ole::toQColor(0x00FF8040u, table), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(ole::toQColor(0x000000FFu, table), QColor(255, 0, 0));
    EXPECT_EQ(ole::rgb(1, 2, 3), 0x00030201u);
    EXPECT_EQ(ole::fromQColor(QColor(1, 2, 3)), 0x00030201u);
}

TEST(OleColor, TopBitNamesASystemColourByItsLowByte)
{
    SystemColors table;
    table.setColor(SystemColors::ButtonFace, QColor(1, 2, 3));
    table.setColor(SystemColors::DarkShadow3D, QColor(9, 9, 9));
    EXPECT_TRUE(ole::isSystemColor(ole::kButtonFace));
    EXPECT_EQ(ole::systemColorIndex(ole::kButtonFace), 15);
    // The low byte 0x0F is index 15, the button face set above.
    EXPECT_EQ(ole::toQColor(0x8000000Fu, table), QColor(1, 2, 3));
    EXPECT_EQ(ole::toQColor(0x80000015u, table), QColor(9, 9, 9));
    // An index past the table paints black rather than reading outside it.
    EXPECT_EQ(ole::toQColor(0x800000FFu, table), QColor(0, 0, 0));
}

TEST(SystemColors, BuiltFromPaletteRoles)
{
    QPalette p;
    p.setColor(QPalette::Button, QColor(10, 11, 12));
    p.setColor(QPalette::Dark, QColor(20, 21, 22));
    p.setColor(QPalette::Shadow, QColor(30, 31, 32));
    p.setColor(QPalette::Light, QColor(40, 41, 42));
    p.setColor(QPalette::Midlight, QColor(50, 51, 52));
    p.setColor(QPalette::ButtonText, QColor(60, 61, 62));
    // Only the disabled group gets this colour; GrayText below must therefore come from that
    // group, not from the active window text.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(70, 71, 72));
    const SystemColors t = SystemColors::fromPalette(p);
    EXPECT_EQ(t.color(SystemColors::ButtonFace), QColor(10, 11, 12));
    EXPECT_EQ(t.color(SystemColors::ButtonShadow), QColor(20, 21, 22));
    EXPECT_EQ(t.color(SystemColors::DarkShadow3D), QColor(30, 31, 32));
    EXPECT_EQ(t.color(SystemColors::ButtonHighlight), QColor(40, 41, 42));
    EXPECT_EQ(t.color(SystemColors::Light3D), QColor(50, 51, 52));
    EXPECT_EQ(t.color(SystemColors::ButtonText), QColor(60, 61, 62));
    EXPECT_EQ(t.color(SystemColors::GrayText), QColor(70, 71, 72));
}
