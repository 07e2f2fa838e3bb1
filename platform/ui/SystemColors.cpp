/*
 * Holds a table of colours by index, filled from the roles of a QPalette and read back as QColor.
 * fromPalette starts from an all-black table and copies the colours in, so a later change of the
 * palette needs a new table. An index outside 0 to kCount - 1 reads as black and is ignored when
 * set.
 */
#include "platform/ui/SystemColors.h"

#include <QGuiApplication>

SystemColors::SystemColors() { m_rgb.fill(qRgb(0, 0, 0)); }

SystemColors SystemColors::fromPalette(const QPalette& p)
{
    SystemColors t;
    // Roles are read from the active group unless a call names another, as GrayText does to get
    // the disabled text colour. Several indexes may share a role.
    auto set = [&t, &p](int index, QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
        t.setColor(index, p.color(group, role));
    };
    set(ScrollBar, QPalette::Mid);
    set(Background, QPalette::Window);
    set(ActiveCaption, QPalette::Highlight);
    set(InactiveCaption, QPalette::Dark);
    set(Menu, QPalette::Window);
    set(Window, QPalette::Base);
    set(WindowFrame, QPalette::Shadow);
    set(MenuText, QPalette::WindowText);
    set(WindowText, QPalette::Text);
    set(CaptionText, QPalette::HighlightedText);
    set(ActiveBorder, QPalette::Button);
    set(InactiveBorder, QPalette::Button);
    set(AppWorkspace, QPalette::Mid);
    set(Highlight, QPalette::Highlight);
    set(HighlightText, QPalette::HighlightedText);
    set(ButtonFace, QPalette::Button);
    set(ButtonShadow, QPalette::Dark);
    set(GrayText, QPalette::WindowText, QPalette::Disabled);
    set(ButtonText, QPalette::ButtonText);
    set(InactiveCaptionText, QPalette::WindowText, QPalette::Inactive);
    set(ButtonHighlight, QPalette::Light);
    set(DarkShadow3D, QPalette::Shadow);
    set(Light3D, QPalette::Midlight);
    set(InfoText, QPalette::ToolTipText);
    set(InfoBackground, QPalette::ToolTipBase);
    set(25, QPalette::Button);
    set(HotLight, QPalette::Link);
    set(GradientActiveCaption, QPalette::Highlight);
    set(GradientInactiveCaption, QPalette::Dark);
    set(MenuHighlight, QPalette::Highlight);
    set(MenuBar, QPalette::Window);
    return t;
}

// Takes the application's palette as it stands at the call.
SystemColors SystemColors::fromApplication() { return fromPalette(QGuiApplication::palette()); }

QColor SystemColors::color(int index) const
{
    if (index < 0 || index >= kCount)
        return QColor(0, 0, 0);
    return QColor::fromRgb(m_rgb[size_t(index)]);
}

void SystemColors::setColor(int index, const QColor& color)
{
    if (index < 0 || index >= kCount)
        return;
    // Only opaque colours are kept: a translucent one loses its transparency.
    m_rgb[size_t(index)] = color.rgb() | 0xFF000000u;
}
