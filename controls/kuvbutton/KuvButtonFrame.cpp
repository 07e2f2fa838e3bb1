/*
 * Draws the button's edge by layering one-pixel boxes, so the order of strokes decides the result.
 * Design-mode strokes come first and later ones may cover them. The edged frame then returns
 * early, leaving raised and isDefault without effect; otherwise a sunken or thin edge is drawn,
 * and the bold one goes over it.
 */
#include "controls/kuvbutton/KuvButtonFrame.h"

#include "platform/ui/PixelCanvas.h"

namespace kuvbutton {

void drawFrame(PixelCanvas& canvas, const FrameState& s, const FrameColors& c)
{
    const int W = canvas.width(), H = canvas.height();
    auto box = [&canvas](int x1, int y1, int x2, int y2, const QColor& color) { canvas.box(x1, y1, x2, y2, color); };

    if (s.designMode) {
        box(0, 0, W - 1, H - 1, c.shadow);
        // The far sides at W and H are clipped, so only the top and left change: at W = 80 the
        // columns are 0 to 79. A box starting at -1 likewise shows only its right and bottom.
        box(0, 0, W, H, c.highlight);
    }

    if (s.edged) {
        box(0, 0, W - 1, H - 1, c.shadow);
        box(1, 1, W - 2, H - 2, c.highlight);
        box(0, 0, W, H, c.darkShadow);
        box(0, 0, W - 1, H - 1, c.highlight);
        box(0, 0, W - 2, H - 2, c.shadow);
        if (s.pressed) {
            box(1, 1, W - 1, H - 1, c.shadow);
            box(0, 0, W, H, c.darkShadow);
            box(-1, -1, W - 1, H - 1, c.highlight);
            // The corner at 1.5 falls on the pixel grid rounded half to even.
            box(2, 2, W - 2, H - 2, c.darkShadow);
        } else if (s.hover || s.focus) {
            canvas.line(2, 2, W - 4, 2, c.highlight);
            canvas.line(2, 2, 2, H - 3, c.highlight);
            box(0, 0, W - 3, H - 3, c.darkShadow);
        }
        return;
    }

    if (s.pressed) { // sunken
        box(1, 1, W - 1, H - 1, c.shadow);
        box(0, 0, W - 2, H - 2, c.light);
        box(0, 0, W, H, c.darkShadow);
        box(-1, -1, W - 1, H - 1, c.highlight);
    } else if (s.hover || s.raised) { // thin raised
        box(0, 0, W - 1, H - 1, c.shadow);
        box(0, 0, W, H, c.highlight);
    }
    if (s.isDefault || (s.focus && s.showBorderOnFocus && s.raised && !s.pressed)) { // bold raised
        box(0, 0, W - 2, H - 2, c.shadow);
        box(0, 0, W, H, c.highlight);
        box(-1, -1, W - 1, H - 1, c.darkShadow);
    }
}

} // namespace kuvbutton
