#include "console/link/PortTableFile.h"

#include "console/core/Conversions.h"
#include "console/link/ConsoleState.h"
#include "console/link/FileText.h"
#include "console/link/LinkServices.h"
#include "platform/ini/IniFile.h"

#include <QFile>

namespace pultora {

namespace {
const QByteArray kPortlist = "Portlist";
const QByteArray kDoorlist = "Doorlist";
const QByteArray kSeparator(1, PortTableFile::Separator);
constexpr int kReadLimit = 254; // what one profile read returns at most
} // namespace

void PortTableFile::Load_Portlist()
{
    // The file is read once; the loop then only looks values up.
    const std::optional<ini::IniDocument> doc = ini::loadIniFile(m_path);
    for (int i = PortRecords::First; i <= PortRecords::Last; ++i) {
        QByteArray value;
        if (doc)
            value = doc->value(kPortlist, QByteArray::number(i)).value_or(QByteArray()).left(kReadLimit);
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
