#pragma once
// The console's texts are Windows-1252 bytes; the phone-book file holds UTF-8,
// as every SQLite tool expects. A file filled by another tool with raw 1252
// bytes still reads: a byte that starts no valid UTF-8 sequence stands for
// its 1252 character.
#include <QByteArray>
#include <string>

namespace pultora {

// 1252 bytes as the database stores them.
QByteArray ToDbText(const QByteArray& bytes);

// Database text as 1252 bytes; a character 1252 lacks becomes "?".
QByteArray FromDbText(const char* text, int size);

// The characters of a database text, and of 1252 bytes.
void DbTextCharacters(const char* text, int size, std::u32string& out);
std::u32string Characters1252(const QByteArray& bytes);

} // namespace pultora
