/*
 * Reads a page's settings and its stored key entries, and works out what a parsed entry shows.
 * displayOf reads nothing itself, so a walk over a page can read the settings once and apply them
 * to each key.
 */
#include "console/blf/BlfKeyFile.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"

namespace pultora {

BlfPageSettings BlfPageSettings::read(const ConsoleCore& core, const QByteArray& section)
{
    BlfPageSettings s;
    s.Totalcount = ValInt(core.GetSetting(setting::Blf::Totalcount.in(section)));
    s.Usedname = ValInt(core.GetSetting(setting::Blf::Usedname.in(section)));
    s.Bold = ValInt(core.GetSetting(setting::Blf::Bold.in(section)));
    return s;
}

BlfKeyDisplay displayOf(const BlfKeyEntry& entry, const BlfPageSettings& page)
{
    BlfKeyDisplay d;
    d.bold = page.Bold != 0;
    switch (entry.kind) {
    case BlfKeyEntry::Kind::Number:
        // Entry 4711 with name Lobby shows Lobby when Usedname is 1, otherwise 4711; the table
        // gets 4711 either way.
        d.caption = page.Usedname == 1 ? entry.name : entry.number;
        d.toolTip = page.Usedname == 1 ? entry.number : entry.name;
        d.tableEntry = entry.number;
        break;
    case BlfKeyEntry::Kind::Caption:
        d.caption = entry.name;
        // A heading is bold whatever the page's Bold says, and its table entry stays empty.
        d.bold = true;
        d.underline = true;
        break;
    case BlfKeyEntry::Kind::Free:
        break;
    }
    return d;
}

QByteArray readBlfKeyEntry(const ConsoleCore& core, const QByteArray& section, int index)
{
    return core.lese_ini(section, QByteArray::number(index), core.paths().File_UserCfg);
}

} // namespace pultora
