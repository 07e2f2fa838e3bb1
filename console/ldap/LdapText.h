#pragma once
// The texts a directory request is made of: the search text with its
// umlauts written out, the text as one assertion value of a filter, and the
// check that a configured attribute name is an attribute description and
// nothing more. Byte texts are Windows-1252.
#include <QByteArray>

namespace pultora {

// Each of äüößÄÜÖ becomes its two-letter form; every other byte is copied.
QByteArray ConvertUmlauts(const QByteArray& text);

// "(", ")", "\" and NUL as a backslash and two hex digits, so that the text
// stays one assertion value; "*" is left alone and stays the wildcard.
QByteArray EscapeFilterValue(const QByteArray& text);

// A name, or an OID, followed by options after ";": letters, digits and "-"
// (a name starts with a letter, an option is not empty), an OID is numbers
// joined by "." without leading zeros. Anything else could change the
// filter the name is put into.
bool IsAttributeDescription(const QByteArray& name);

} // namespace pultora
