#pragma once
// Phone-book files for tests and benchmarks, made from the shipped schema
// script, and generated entries and import files.
#include "console/phonebook/PhoneBookEntry.h"

#include <QByteArray>
#include <QString>

namespace pultora::fixture {

// Makes the file at path from the schema (it must not exist yet) and stores
// the generated entries 0 .. entries-1 in it. False, with the reason on
// stderr, when it cannot.
bool MakePhoneBook(const QString& path, int entries = 0);

// Runs SQL on a phone-book file (fixtures only: no parameters).
bool ExecSql(const QString& path, const QByteArray& sql);

// Entry i: name "<surname> <i>" (twenty surnames in turn), company
// "Company <i % 1000>", office "089<i>", mobile "0171<i>", home "030<i>"
// (numbers seven digits), every 97th entry VIP.
EntryTexts GeneratedEntry(int i);
bool GeneratedVip(int i);
extern const char* const kSurnames[20];

// The generated entries first .. first+lines-1 as import lines, each ended by CR LF.
QByteArray GeneratedCsv(int lines, int first = 0);

} // namespace pultora::fixture
