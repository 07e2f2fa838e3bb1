#pragma once
// Letters a test types that the test desktop's keyboard map does not hold
// (ł, ř, á on a US map). Typed as they are, xdotool maps a spare key to the
// letter for the one stroke and maps it back at once; a busy program that
// reads the keyboard map only after that finds the key empty, and the letter
// is lost. Mapped before the program starts, the letters are keys like any.
#include <QList>
#include <QString>

namespace desktop {

// Puts each keysym on a key of its own that holds none, on every level, unless
// a key holds it already. False when the display cannot be reached or no free
// key is left.
bool MapKeysyms(const QString& display, const QList<quint32>& keysyms);

} // namespace desktop
