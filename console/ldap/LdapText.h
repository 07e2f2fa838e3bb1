#pragma once
// The texts a directory request is made of: the search text with its
// umlauts written out, the text as one assertion value of a filter, and the
// check that a configured attribute name is an attribute description and
// nothing more. The search text is the operator's, as typed; the filter
// value is UTF-8, as the protocol carries it.
#include <QByteArray>
#include <QString>

namespace pultora {

// Each of äüößÄÜÖ becomes its two-letter form; every other character is copied.
QString ConvertUmlauts(const QString& text);

// "(", ")", "\" and NUL of the UTF-8 text as a backslash and two hex digits,
// so that the text stays one assertion value; "*" is left alone and stays
// the wildcard. No byte of a longer UTF-8 sequence is one of these.
QByteArray EscapeFilterValue(const QByteArray& utf8);

// A name, or an OID, followed by options after ";": letters, digits and "-"
// (a name starts with a letter, an option is not empty), an OID is numbers
// joined by "." without leading zeros. Anything else could change the
// filter the name is put into.
bool IsAttributeDescription(const QByteArray& name);

} // namespace pultora
