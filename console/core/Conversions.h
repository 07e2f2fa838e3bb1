#pragma once

#include <QByteArray>

namespace pultora {

// Each byte as upper-case hex digits without a leading zero, then ":".
// BD 7E 05 -> "BD:7E:5:", a zero byte -> "0:".
QByteArray HexText(const QByteArray& bytes);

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

// A double rounded half to even into 16 bits, as an integer setting is stored;
// false (and out untouched) when it does not fit.
bool RoundInt16(double value, short* out);

}

namespace pultora {

// True when the first four pieces of address at "." are each a number from 0
// to 255 (numeric conversion; a piece that does not start with a number counts
// as 0); an empty or blank piece fails. Pieces after the fourth are not looked at.
bool check_IP_Adresse(const QByteArray& address);

}
