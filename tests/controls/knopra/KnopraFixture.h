#pragma once
// Buttons made the way a host makes them: by ProgID from the program folder,
// in a window, with a fixed system-colour table so that pixels are known.
#include "controls/knopra/KnopraEnums.h"
#include "tests/controls/ControlHost.h"

namespace knopra_test {

using control_test::Events;
using control_test::solid;

// Plain colours as OLE values (red in the low byte).
constexpr quint32 kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0x000000,
                  kYellow = 0x00FFFF, kMagenta = 0xFF00FF, kGrey = 0x808080;

// The table the tests paint with: every system colour a distinct known value.
inline SystemColors testColors()
{
    SystemColors t;
    t.setColor(SystemColors::ButtonFace, QColor(0xC0, 0xC0, 0xC0));
    t.setColor(SystemColors::ButtonShadow, QColor(0x80, 0x80, 0x80));
    t.setColor(SystemColors::GrayText, QColor(0x6D, 0x6D, 0x6D));
    t.setColor(SystemColors::ButtonText, QColor(0, 0, 0));
    t.setColor(SystemColors::ButtonHighlight, QColor(0xFF, 0xFF, 0xFF));
    t.setColor(SystemColors::DarkShadow3D, QColor(0x40, 0x40, 0x40));
    t.setColor(SystemColors::Light3D, QColor(0xE0, 0xE0, 0xE0));
    return t;
}

// A value as text for comparisons; a byte counts as a number, not a character.
inline QString text(const QVariant& v)
{
    const int id = v.metaType().id();
    if (id == QMetaType::UChar || id == QMetaType::Char || id == QMetaType::SChar)
        return QString::number(v.toInt());
    return v.toString();
}

inline QColor rgbOf(quint32 ole) { return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF)); }

class Knopra : public control_test::ControlHost {
protected:
    Knopra() : ControlHost(testColors()) {}

    // A new button of w x h pixels at (10, 10), without caption, in plain colours:
    // face green, light red, dark blue, text black.
    ComControlSite* plainButton(int w = 60, int h = 20, const QString& name = QStringLiteral("BT"))
    {
        ComError e;
        ComControlSite* s = form.add(QString::fromLatin1(knopra::kButtonProgId), name, -1, nullptr, &e);
        EXPECT_TRUE(e.ok()) << e.description.toStdString();
        if (!s)
            return nullptr;
        s->widget()->setGeometry(10, 10, w, h);
        set(s, "Caption", QString());
        set(s, "BackColor", kGreen);
        set(s, "LightBorderColor", kRed);
        set(s, "DarkBorderColor", kBlue);
        set(s, "ForeColor", kBlack);
        return s;
    }
};

} // namespace knopra_test
