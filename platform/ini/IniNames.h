#pragma once
// Name and value rules shared by every profile file: how names compare and
// how a stored value is read back.
#include <QByteArray>
#include <QByteArrayView>

namespace pultora::ini {

// Windows-1252 case folding of one byte (ASCII letters, the Latin-1 letters and
// the few letters 1252 adds in 0x80-0x9F); every other byte maps to itself.
unsigned char foldCase(unsigned char c);

// Section and key names compare without regard to case.
bool namesEqual(QByteArrayView a, QByteArrayView b);

// A canonical case-folded form, usable as a hash key.
QByteArray foldName(const QByteArray& name);

// The same two for names held as UTF-8: letters beyond ASCII fold by their
// Unicode case, and no byte of a longer sequence is folded on its own. A byte
// that is no part of valid UTF-8 (a Windows-1252 letter a person typed into
// the file) stands for itself: it equals only the same byte, never another
// such byte nor any character.
bool namesEqualUtf8(QByteArrayView a, QByteArrayView b);
QByteArray foldNameUtf8(const QByteArray& name);

// Blanks (space, tab, vertical tab, form feed) at both ends removed.
QByteArray trimBlanks(const QByteArray& text);

// The value a reader sees: trimmed, then one pair of enclosing double or
// single quotes removed.
QByteArray cookValue(const QByteArray& raw);

} // namespace pultora::ini
