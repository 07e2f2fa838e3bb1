#pragma once

#include <QByteArray>

// The text conversions the console and its companion programs share: pieces
// of delimited text and the numeric reading of settings.
namespace pultora {

// The n-th piece (counted from 1) of text split at every occurrence of delim;
// empty when there is no such piece (also for n < 1 and an empty text).
QByteArray Get_Piece(const QByteArray& text, const QByteArray& delim, int n);

// The numeric conversion of settings and texts: blanks, tabs and line feeds are
// skipped anywhere, "." is the decimal point in every locale, &H and &O give
// hexadecimal and octal integers, E or D start an exponent; 0 when the text
// does not start with a number.
double Val(const QByteArray& text);

// Val rounded half to even, clamped to the int range.
int ValInt(const QByteArray& text);

}
