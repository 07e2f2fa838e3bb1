#pragma once
// Number, dial-digit and small text encodings of the utility library, as
// plain functions on byte strings (the exports are thin wrappers).
#include <QByteArray>
#include <cstdint>

namespace pultora::kuv {

struct BytePair {
    int16_t high = 0;
    int16_t low = 0;
};

BytePair splitWord(int16_t value);                  // high and low byte of the unsigned 16-bit value
int32_t portNumber(int16_t high, int16_t low);      // high * 256 + low
QByteArray clearFF(const QByteArray& text);         // up to the first 0xFF
QByteArray nibbledNumber(const QByteArray& packed); // packed BCD digits to text
QByteArray binString(int16_t value);                // low 8 bits, "0"/"1", MSB first

// The text as left in the caller's buffer (upper case, after "H" or "X") and
// its value; -1 unless it is 1 to 8 hexadecimal digits without a leading zero.
struct HexResult {
    QByteArray text;
    int32_t value = -1;
};
HexResult hexToNumber(const QByteArray& text);

bool isDialNumber(const QByteArray& text);          // digits, "#", "*"; not empty
QByteArray replaceChar(const QByteArray& text, const QByteArray& find, const QByteArray& replacement);
QByteArray enBlocDial(const QByteArray& digits);
QByteArray featureCode(const QByteArray& code);     // packed two-byte code to dial text
QByteArray pieceExt(const QByteArray& text, const QByteArray& delimiter, int index);

} // namespace pultora::kuv
