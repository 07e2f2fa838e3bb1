#pragma once
// The console's texts are Windows-1252 bytes; the phone-book file holds UTF-8,
// as every SQLite tool expects, and its texts reach the screen and the entry
// editor as Unicode, so a name 1252 cannot write survives the round trip. A file filled by another tool with raw 1252
// bytes still reads: a byte that starts no valid UTF-8 sequence stands for
// its 1252 character.
#include <QByteArray>
#include <QString>
#include <string>

namespace pultora {

// 1252 bytes as the database stores them.
QByteArray ToDbText(const QByteArray& bytes);

// Database text as 1252 bytes; a character 1252 lacks becomes "?".
QByteArray FromDbText(const char* text, int size);

// Database text as Unicode, for the screen and the editor: nothing is lost.
QString DbString(const char* text, int size);

// Text read as UTF-8 (an import file) as the database stores it: valid UTF-8
// as it stands; a byte that starts no valid sequence stands for its 1252
// character, so the database never holds broken UTF-8.
QByteArray Utf8DbText(const QByteArray& utf8);

// The characters of a database text, and of 1252 bytes.
void DbTextCharacters(const char* text, int size, std::u32string& out);
std::u32string Characters1252(const QByteArray& bytes);

} // namespace pultora
