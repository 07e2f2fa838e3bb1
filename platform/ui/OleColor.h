#pragma once
// Colours as the controls and settings keep them: 32-bit OLE colour numbers.
// A value with the top bit set names a system colour by the index in its low
// byte (0x8000000F is the button face); any other value is RGB with red in the
// low byte (0x00BBGGRR). Values stay numbers everywhere and become a QColor
// only at paint time, through a SystemColors table.
#include <QColor>
#include <QtGlobal>

class SystemColors;

using OleColor = quint32;

namespace ole {

constexpr OleColor kSystemColorFlag = 0x80000000u;

// The system colours the button controls use as defaults.
constexpr OleColor kButtonFace = 0x8000000Fu;
constexpr OleColor kButtonShadow = 0x80000010u;
constexpr OleColor kGrayText = 0x80000011u;
constexpr OleColor kButtonText = 0x80000012u;
constexpr OleColor kButtonHighlight = 0x80000014u;
constexpr OleColor k3DDarkShadow = 0x80000015u;
constexpr OleColor k3DLight = 0x80000016u;

constexpr bool isSystemColor(OleColor c) { return (c & kSystemColorFlag) != 0; }
constexpr int systemColorIndex(OleColor c) { return int(c & 0xFFu); }
constexpr OleColor rgb(int r, int g, int b)
{
    return OleColor(r & 0xFF) | (OleColor(g & 0xFF) << 8) | (OleColor(b & 0xFF) << 16);
}

// The colour to paint with. System colours come from the table; plain values
// ignore their top byte below the flag, as the platform does.
QColor toQColor(OleColor c, const SystemColors& table);

// A plain RGB value (never a system colour) for a QColor.
OleColor fromQColor(const QColor& c);

} // namespace ole
