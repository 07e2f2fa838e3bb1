#pragma once
// The pure text work of the contact searches.
#include <QString>

namespace kontaktor {

// Normalises text in place (its first character upper-cased, one trailing
// "*" removed) and returns the range filter on fieldName ("[LastName]") that
// narrows the items to those from text up to the next first character:
//     [LastName] >= "Mey" And [LastName] < "N"
// The upper bound is left out when the first character's code in
// Windows-1252 is 90 ("Z") or more, or when 1252 has no such character (so
// the range never drops a contact the prefix test would keep). Double quotes
// of the text are written twice. An empty text after normalising gives an
// empty filter: there is nothing to search for.
QString make_Restrict_Filter(const QString& fieldName, QString& text);

// The phone text without the letters "a" and "A"; every other character kept.
QString clean_Phone(const QString& value);

} // namespace kontaktor
