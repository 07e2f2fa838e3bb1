#pragma once
// One entry of the phone book's table Firma.
#include <QByteArray>
#include <QString>
#include <array>

namespace pultora {

// The ten text fields in the order the editor shows them and an import file
// holds them: name, company, street, postal code, city, note, office, mobile,
// home, e-mail.
inline constexpr std::array<const char*, 10> kEntryFields = {
    "Feld0", "Feld1", "feld2", "feld3", "feld4", "feld10", "Feld5", "Feld8", "Feld7", "feld12"};

using EntryTexts = std::array<QString, 10>;

// The same ten fields as the database stores them (UTF-8).
using DbEntryTexts = std::array<QByteArray, 10>;

} // namespace pultora
