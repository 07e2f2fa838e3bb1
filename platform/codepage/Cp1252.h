#pragma once
// Windows-1252 text to and from Unicode. Qt 6 without ICU has no codec for it.
// The five bytes 1252 leaves undefined (81 8D 8F 90 9D) map to the C1 control
// characters of the same number, as Windows does, so every byte string makes
// the round trip unchanged.
#include <QByteArray>
#include <QString>

namespace pultora::codepage {

char16_t toUnicode(unsigned char byte);

// The byte for a character, or -1 when 1252 has none.
int fromUnicode(char16_t ch);

QString fromWindows1252(const QByteArray& bytes);

// True when 1252 has every character of the text.
bool holdsAll(const QString& text);

// Characters 1252 cannot hold become the replacement byte; a character
// outside the basic plane (a surrogate pair) becomes one replacement byte.
QByteArray toWindows1252(const QString& text, char replacement = '?');

} // namespace pultora::codepage
