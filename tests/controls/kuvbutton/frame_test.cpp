// The frame of each state, checked at the pixels that tell the looks apart.
#include "controls/kuvbutton/KuvButtonFrame.h"
#include "platform/ui/PixelCanvas.h"

#include <gtest/gtest.h>

using namespace kuvbutton;

namespace {
// Draws the frame of one state at a time on a fresh 20 x 12 canvas and compares single pixels with
// the expected colours. The canvas is first filled with F, which drawFrame is not given, so an
// expected F means a pixel the frame leaves alone. Probe lists shared between cases say that those
// states look the same.
const QColor F(0xC0, 0xC0, 0xC0), S(0x80, 0x80, 0x80), Hi(0xFF, 0xFF, 0xFF), D(0x40, 0x40, 0x40), L(0xE0, 0xE0, 0xE0);
// The canvas is small but leaves room for the three nested rings of the edged looks; probes count
// from W and H, so the last column is W - 1 = 19 and the last row H - 1 = 11.
constexpr int W = 20, H = 12;

struct Probe {
    int x, y;
    QColor color;
};
} // namespace

TEST(KuvButtonFrame, LooksByState)
{
    FrameState rest;
    FrameState hover;
    hover.hover = true;
    FrameState raised;
    raised.raised = true;
    FrameState pressed;
    pressed.pressed = true;
    FrameState bold; // focused raised button that shows its border on focus
    bold.raised = bold.focus = true;
    // Focus alone draws nothing; it takes raised as well to get the bold look.
    FrameState focusNotRaised;
    focusNotRaised.focus = true;
    // Default wins over pressed: this state must give the bold raised look, not the sunken one.
    FrameState defaultPressed;
    defaultPressed.isDefault = defaultPressed.pressed = true;
    FrameState design;
    design.designMode = true;
    FrameState edged;
    edged.edged = true;
    // The inner ring is not symmetric: its top highlight ends at x = 15 and leaves 16 in F before
    // the dark column 17, while the left highlight runs down to y = 8, right above the dark row 9.
    FrameState edgedHover = edged;
    edgedHover.hover = true;
    FrameState edgedFocus = edged;
    edgedFocus.focus = true;
    FrameState edgedPressed = edged;
    edgedPressed.pressed = true;

    const std::vector<Probe> thin = {{0, 0, Hi}, {5, 0, Hi}, {0, 5, Hi}, {W - 1, 0, Hi}, {0, H - 1, Hi},
                                     {W - 1, 5, S}, {5, H - 1, S}, {W - 1, H - 1, S}, {1, 1, F}, {W - 2, 5, F}};
    // Dark owns the top right and bottom left corners here, where the thin look has highlight.
    const std::vector<Probe> boldLook = {{5, 0, Hi}, {0, 5, Hi}, {W - 2, 5, S}, {5, H - 2, S}, {W - 1, 5, D},
                                         {5, H - 1, D}, {W - 1, 0, D}, {0, H - 1, D}};
    const std::vector<Probe> etched = {{0, 0, S}, {5, 0, S}, {0, 5, S}, {1, 1, Hi}, {5, 1, Hi}, {1, 5, Hi},
                                       {W - 1, 0, Hi}, {W - 1, 5, Hi}, {5, H - 1, Hi}, {W - 2, 5, S}, {5, H - 2, S},
                                       {2, 2, F}};
    const struct {
        const char* name;
        FrameState state;
        std::vector<Probe> probes;
    } cases[] = {
        {"rest", rest, {{0, 0, F}, {W - 1, H - 1, F}, {1, 1, F}}},
        {"hover", hover, thin},
        {"raised", raised, thin},
        {"design", design, thin},
        {"focus without Raised", focusNotRaised, {{0, 0, F}, {W - 1, H - 1, F}}},
        {"pressed",
         pressed,
         {{0, 0, D}, {5, 0, D}, {0, 5, D}, {1, 1, S}, {5, 1, S}, {1, 5, S}, {W - 1, 5, Hi}, {5, H - 1, Hi},
          {W - 1, 0, Hi}, {0, H - 1, Hi}, {W - 2, 5, L}, {5, H - 2, L}}},
        {"bold", bold, boldLook},
        {"bold inside", bold, {{1, 1, F}}},
        {"default while pressed", defaultPressed, boldLook},
        {"edged", edged, etched},
        {"edged hover",
         edgedHover,
         {{0, 0, D}, {5, 0, D}, {0, 5, D}, {2, 2, Hi}, {5, 2, Hi}, {2, 5, Hi}, {W - 3, 5, D}, {5, H - 3, D},
          {W - 2, 5, S}, {W - 1, 5, Hi}, {W - 2, 0, S}, {W - 5, 2, Hi}, {W - 4, 2, F}, {2, H - 4, Hi},
          {2, H - 3, D}}},
        {"edged focus", edgedFocus, {{0, 0, D}, {2, 2, Hi}, {W - 3, 5, D}}},
        {"edged pressed",
         edgedPressed,
         {{0, 0, D}, {5, 0, D}, {1, 1, S}, {5, 1, S}, {W - 2, 1, S}, {2, 2, D}, {5, 2, D}, {W - 2, 5, D},
          {W - 1, 5, Hi}, {5, H - 1, Hi}, {W - 1, 0, Hi}, {3, 3, F}}},
    };
    for (const auto& c : cases) {
        PixelCanvas canvas(W, H);
        canvas.clear(F);
        // The colours go by position: shadow, highlight, dark, light.
        drawFrame(canvas, c.state, FrameColors{S, Hi, D, L});
        for (const Probe& p : c.probes)
            EXPECT_EQ(canvas.pixel(p.x, p.y), p.color) << c.name << " at " << p.x << "," << p.y;
    }
}
