#pragma once
// A window's position and size in twips as the settings store keeps them
// (keys Left, Top, Height, Width). The position is the outer frame's and the
// size the client area's, each the same on the way in and on the way out, so
// that a window neither walks nor grows with every start.
#include "platform/settings/SettingsKeys.h"

#include <QByteArray>

class QWidget;

namespace pultora {

class ConsoleCore;

struct StoredGeometry {
    double left = 0, top = 0, width = 0, height = 0;

    // Each absent key takes its default; a stored text is read as the number it starts with.
    static StoredGeometry read(const ConsoleCore& core, const setting::Place& place);
    // The same with other defaults than the keys' own.
    static StoredGeometry read(const ConsoleCore& core, const setting::Place& place, const StoredGeometry& defaults);
    // Where the window is now, in twips: its frame's position, its client area's size.
    static StoredGeometry of(const QWidget& w);
    // Like of(), but a value whose pixels did not change keeps the twips it was read with.
    static StoredGeometry ofKeeping(const QWidget& w, const StoredGeometry& loaded);

    // Places a window before its native window exists: only then does the
    // window manager put the frame, not the client area, at the position.
    void applyTo(QWidget& w) const;
    // Writes Left, Top, Height and Width, in that order, as decimal text.
    void write(ConsoleCore& core, const setting::Place& place) const;
};

// Twips per pixel of the screen a widget is on (15 without a screen).
double twipsPerPixelX(const QWidget* w);
double twipsPerPixelY(const QWidget* w);
int twipsToPixels(double twips, double perPixel);

} // namespace pultora
