#pragma once
// The frame of a picture button for each state, stroked one pixel wide in a
// fixed order (later strokes cover earlier ones; whatever falls outside the
// button is clipped). Boxes include both corners, lines leave out their end.
#include <QColor>

class PixelCanvas;

namespace kuvbutton {

struct FrameState {
    bool designMode = false; // the container is being edited, not run
    bool edged = false;      // BorderEdged: the etched frame
    bool raised = false;     // Raised: the thin raised edge at rest
    bool pressed = false;
    bool hover = false;
    bool focus = false;
    bool showBorderOnFocus = true;
    bool isDefault = false; // the container shows the button as its default
};

struct FrameColors {
    QColor shadow;     // button shadow
    QColor highlight;  // 3D highlight
    QColor darkShadow; // 3D dark shadow
    QColor light;      // 3D light
};

void drawFrame(PixelCanvas& canvas, const FrameState& s, const FrameColors& c);

} // namespace kuvbutton
