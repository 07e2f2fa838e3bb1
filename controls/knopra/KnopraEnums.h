#pragma once
// The enumerations of the Knopra10 control library, for hosts that set the
// controls' properties by name (header only: hosts need not link the plugin).
namespace knopra {

enum KnopraBorderStyles { kprNoBorder = 0, kprFlat1 = 1, kprFlat2 = 2, kpr3D1 = 3, kpr3D2 = 4, kprGroove = 5 };

enum KnopraBorderTypes { kprRaised = 0, kprSunken = 1 };

enum ImageAlignments {
    kprAbsMiddle = 0, kprAbsLeft = 1, kprAbsRight = 2, kprAbsTop = 3, kprAbsBottom = 4,
    kprLeftOfText = 5, kprRightOfText = 6, kprAboveText = 7, kprBelowText = 8
};

enum AccessKeyAlignments { kprNotDisplayed = 0, kprTopLeft = 1, kprTopRight = 2, kprBottomLeft = 3, kprBottomRight = 4 };

enum AccessKeyResults { kprFocus = 0, kprClick = 1 };

// Values of the Alignment property (the platform's text alignment).
enum TextAlignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

// ProgIDs of the library's creatable classes.
inline constexpr const char* kButtonProgId = "Knopra.KnopraButton";
inline constexpr const char* kExtrasProgId = "Knopra.KnopraButtonExtras";

} // namespace knopra
