#include "console/intake/PortTableFile.h"

#include "console/core/Conversions.h"
#include "console/protocol/ConsoleState.h"
#include "console/intake/FileText.h"
#include "console/protocol/LinkServices.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/IniNames.h"

#include <vector>

#include <QFile>

namespace pultora {

namespace {
const QByteArray kPortlist = "Portlist";
const QByteArray kDoorlist = "Doorlist";
const QByteArray kSeparator(1, PortTableFile::Separator);
constexpr int kReadLimit = 254; // what one profile read returns at most
} // namespace

namespace {

// The port index a key names, as a profile read of the decimal text of that
// index would find it: digits only, no leading zero; -1 for any other key.
int portIndexOfKey(const QByteArray& key)
{
    if (key.isEmpty() || key.size() > 4 || (key.size() > 1 && key[0] == '0'))
        return -1;
    int index = 0;
    for (const char c : key) {
        if (c < '0' || c > '9')
            return -1;
        index = index * 10 + (c - '0');
    }
    return PortRecords::inRange(index) ? index : -1;
}

} // namespace

void PortTableFile::Load_Portlist()
{
    // The file is read once, and its Portlist section walked once: the first
    // entry of a key counts, as for a profile read of that key.
    std::vector<QByteArray> values(size_t(PortRecords::Last + 1));
    std::vector<bool> seen(values.size());
    if (const std::optional<ini::IniDocument> doc = ini::loadIniFile(m_path)) {
        for (const ini::IniDocument::Entry& e : doc->entries(kPortlist)) {
            const int i = portIndexOfKey(e.key);
            if (i >= 0 && !seen[size_t(i)]) {
                seen[size_t(i)] = true;
                values[size_t(i)] = ini::cookValue(e.rawValue).left(kReadLimit);
            }
        }
    }
    for (int i = PortRecords::First; i <= PortRecords::Last; ++i) {
        const QByteArray& value = values[size_t(i)];
        Port_Rec& p = m_state.PortTable.at(i);
        p.Nummer = Get_Piece(value, kSeparator, 1);
        p.Name = Get_Piece(value, kSeparator, 2);
        if (!Get_Piece(value, kSeparator, 3).isEmpty())
            p.Flag = -1;
        m_services.DoEvents();
    }
    if (PortRecords::inRange(m_state.OwnPortIndex))
        m_state.OwnNumber = m_state.PortTable.at(m_state.OwnPortIndex).Nummer;
}

bool PortTableFile::Save_Portlist()
{
    ini::IniDocument doc;
    doc.addSection(kPortlist);
    int doors = 0;
    bool numbered = false;
    for (int i = PortRecords::First; i <= PortRecords::Last; ++i) {
        const Port_Rec& p = m_state.PortTable.at(i);
        if (p.Nummer.isEmpty())
            continue;
        numbered = true;
        const QByteArray value = FileSafeText(p.Nummer) + kSeparator + FileSafeText(p.Name);
        doc.setValue(kPortlist, QByteArray::number(i), value);
        if (p.Typ == 3) {
            ++doors;
            doc.setValue(kDoorlist, QByteArray::number(doors), value);
            doc.setValue(kDoorlist, "Total", QByteArray::number(doors));
        }
    }
    // A table without numbers leaves no file: the end of the next set-up then
    // asks the telephone system for the port list instead of loading nothing.
    const bool written = numbered ? ini::saveIniFile(m_path, doc) : !QFile::exists(m_path) || QFile::remove(m_path);
    if (!written) {
        m_services.Write_ErrorLog({"75: Path/File access error", "Save_Portlist",
                                   m_path.toLocal8Bit()});
        return false;
    }
    m_state.PortTableReceived = false;
    return true;
}

} // namespace pultora
