#include "console/intake/PortTableFile.h"

#include "console/protocol/ConsoleState.h"
#include "console/intake/FileText.h"
#include "console/protocol/LinkServices.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/IniNames.h"
#include "platform/ini/IniSectionScan.h"

#include <algorithm>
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
int portIndexOfKey(QByteArrayView key)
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

// Piece n (from 1) of a value split at the separator, as Get_Piece finds it.
QByteArrayView pieceOf(QByteArrayView value, int n)
{
    qsizetype start = 0;
    for (int piece = 1;; ++piece) {
        const qsizetype end = value.indexOf(PortTableFile::Separator, start);
        if (piece == n)
            return value.sliced(start, (end < 0 ? value.size() : end) - start);
        if (end < 0)
            return {};
        start = end + 1;
    }
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? bytes : QByteArray();
}

} // namespace

void PortTableFile::Load_Portlist()
{
    // The file is read once, and its Portlist section walked once, in place:
    // the first entry of a key counts, as for a profile read of that key.
    const QByteArray bytes = fileBytes(m_path);
    std::vector<QByteArrayView> values(size_t(PortRecords::Last + 1));
    std::vector<bool> seen(values.size());
    ini::SectionScan scan(bytes, kPortlist);
    QByteArrayView key, raw;
    while (scan.next(&key, &raw)) {
        const int i = portIndexOfKey(key);
        if (i >= 0 && !seen[size_t(i)]) {
            seen[size_t(i)] = true;
            const QByteArrayView value = ini::cookedView(raw);
            values[size_t(i)] = value.first(std::min<qsizetype>(value.size(), kReadLimit));
        }
    }
    for (int i = PortRecords::First; i <= PortRecords::Last; ++i) {
        const QByteArrayView value = values[size_t(i)];
        Port_Rec& p = m_state.PortTable.at(i);
        p.Nummer = pieceOf(value, 1).toByteArray();
        p.Name = pieceOf(value, 2).toByteArray();
        if (!pieceOf(value, 3).isEmpty())
            p.Flag = -1;
        m_services.DoEventsStep();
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
