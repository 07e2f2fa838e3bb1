#pragma once

#include "platform/codepage/TextNumbers.h"

#include <QByteArray>

namespace pultora {

// Each byte as upper-case hex digits without a leading zero, then ":".
// BD 7E 05 -> "BD:7E:5:", a zero byte -> "0:".
QByteArray HexText(const QByteArray& bytes);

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
