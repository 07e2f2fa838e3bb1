#pragma once
// The enumerations of the KuvButton control library, for hosts that set the
// control's properties by name (header only: hosts need not link the plugin).
namespace kuvbutton {

// Where the picture sits relative to the caption.
enum GB_PIC_POSITION { gbTOP = 0, gbLEFT = 1, gbRIGHT = 2, gbBOTTOM = 3 };

// How large the picture is drawn.
enum GB_PIC_SIZE { size16x16 = 0, size32x32 = 1, sizeDefault = 2, sizeCustom = 3 };

// ProgID of the library's creatable class.
inline constexpr const char* kProgId = "KuvButton.KuvButtonControl";

} // namespace kuvbutton
