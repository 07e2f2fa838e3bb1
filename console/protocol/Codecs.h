#pragma once
// Field codecs of the attendant protocol. Plain functions without state; errors
// (LinkError) go to the caller. Messages and texts are bytes, one per character.
#include <QByteArray>
#include <cstdint>

namespace pultora {

// Two-byte number from its bytes (each 0..255), high byte first. FF FF reads as
// 65535 (none); any other high byte from 0x80 up overflows signed 16 bits and
// raises LinkError::overflow().
int Make_Int(int high, int low);

// Digits of a packed-digit field: two per byte, high half-byte first, ending at a
// byte FF or after 21 bytes; one trailing filler "F" is dropped. Never fails.
QByteArray BCD_to_Nummer(const QByteArray& field);

// Dial text of a two-byte feature code (first and last byte of the field): FF FF
// is the empty text, a leading B/C becomes "*"/"#", the code ends at the first F
// after the first digit. An empty field raises LinkError::invalidArgument().
QByteArray BCD2_to_Text(const QByteArray& field);

// Base-2 digits of a value, most significant first, at least 8 characters.
// Values from 2^32 up, and negative values, give the empty text.
QByteArray Dec_to_Bin(int64_t value);

// Display text of message type 0x43 with its special codes replaced by their
// Windows-1252 letters (1..8) and the codes 0, 10 and 16 dropped.
QByteArray Convert_Umlaute(const QByteArray& text);

// A message from its hex dump "BD:7E:5:": every piece before a colon is one byte.
// Characters behind the last colon are ignored. An empty or non-hex piece raises
// LinkError::typeMismatch(), a piece above FF LinkError::overflow().
QByteArray HexToString(const QByteArray& dump);

// The bytes of a message as handed to a link that takes a byte array: one for one.
QByteArray String_to_Bytes(const QByteArray& text);

} // namespace pultora
