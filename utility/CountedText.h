#pragma once
// Counted blocks at the library's boundary: a 32-bit little-endian length,
// the bytes, two zero bytes; the pointer handed out points past the length.
#include <QByteArray>
#include <cstdint>

namespace pultora::kuv {

char* allocBlock(const char* bytes, uint32_t len);
void freeBlock(char* s);

// A text result: the empty text becomes a null pointer.
char* textResult(const QByteArray& text);

// Arguments: a counted block (null is empty) and a zero-terminated text.
QByteArray countedArg(const char* p);
QByteArray zeroArg(const char* p);

// Copies text (never longer than the argument's current length) plus a zero
// byte over a zero-terminated argument.
void writeBack(char* p, const QByteArray& text);

} // namespace pultora::kuv
