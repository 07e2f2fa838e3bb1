#pragma once
// The table behind system-colour OLE values (index in the low byte).
// Built from a QPalette; a test or a host can set single entries to fixed RGB
// values so that painting is predictable. A value, not a global: whoever
// paints gets the table from its host (ComSite::systemColors).
#include <QColor>
#include <QPalette>
#include <array>

class SystemColors {
public:
    static constexpr int kCount = 31; // indexes 0..30

    // Well-known indexes.
    enum Index {
        ScrollBar = 0, Background = 1, ActiveCaption = 2, InactiveCaption = 3, Menu = 4,
        Window = 5, WindowFrame = 6, MenuText = 7, WindowText = 8, CaptionText = 9,
        ActiveBorder = 10, InactiveBorder = 11, AppWorkspace = 12, Highlight = 13,
        HighlightText = 14, ButtonFace = 15, ButtonShadow = 16, GrayText = 17,
        ButtonText = 18, InactiveCaptionText = 19, ButtonHighlight = 20, DarkShadow3D = 21,
        Light3D = 22, InfoText = 23, InfoBackground = 24, HotLight = 26,
        GradientActiveCaption = 27, GradientInactiveCaption = 28, MenuHighlight = 29, MenuBar = 30
    };

    // All entries black.
    SystemColors();

    // Entries taken from the roles of a palette (button face = Button,
    // button shadow = Dark, 3D dark shadow = Shadow, button highlight = Light,
    // 3D light = Midlight, grey text = disabled WindowText, ...).
    static SystemColors fromPalette(const QPalette& palette);

    // The application's current palette.
    static SystemColors fromApplication();

    // An index outside 0..30 gives black, as the platform answers.
    QColor color(int index) const;
    void setColor(int index, const QColor& color);

private:
    std::array<QRgb, kCount> m_rgb;
};
