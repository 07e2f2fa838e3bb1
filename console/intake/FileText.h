#pragma once
// Texts that came from the telephone system or another console and go into a
// line-oriented file (port table file, NetState.idx, statistics file).
#include <QByteArray>

namespace pultora {

// Every control byte (0x00-0x1F and 0x7F) becomes a blank, so that a name or
// number can neither end a line nor add a piece at the 127 separator.
QByteArray FileSafeText(const QByteArray& text);

// The text without blanks (only 0x20) at either end, as the display shows it.
QByteArray TrimBlanks(const QByteArray& text);

} // namespace pultora
