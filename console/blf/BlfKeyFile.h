#pragma once
// The per-user key file of the BLF pages (File_UserCfg): section "BLF1" or
// "BLF2", key = the key's index, value = number, character 127, name. The
// number "XXX" marks a caption-only key, an empty value a free key. Also the
// page settings that label the keys, and the rule that turns an entry into
// what its key shows.
#include "console/blf/BlfKeyEntry.h"

#include <QByteArray>

namespace pultora {

class ConsoleCore;

// Section Blf1 or Blf2 of the settings store, each value read as a number.
struct BlfPageSettings {
    int Totalcount = 0;
    int Usedname = 0;
    int Bold = 0;
    static BlfPageSettings read(const ConsoleCore& core, const QByteArray& section);
};

// What one key shows.
struct BlfKeyDisplay {
    QByteArray caption;
    QByteArray toolTip;
    bool bold = false;
    bool underline = false;
    QByteArray tableEntry;  // the number behind the key; empty for free and caption-only keys
    bool operator==(const BlfKeyDisplay& o) const
    {
        return caption == o.caption && toolTip == o.toolTip && bold == o.bold && underline == o.underline
               && tableEntry == o.tableEntry;
    }
};
BlfKeyDisplay displayOf(const BlfKeyEntry& entry, const BlfPageSettings& page);

// The stored value of one key (at most 254 bytes); empty when there is none.
// The section is matched without regard to case.
QByteArray readBlfKeyEntry(const ConsoleCore& core, const QByteArray& section, int index);

} // namespace pultora
