/*
 * Keeps one state per extension number in an INI section. A lookup reads a single value, while
 * recording loads the whole document, changes it in memory and writes it back once, however many
 * states are given.
 */
#include "console/link/NetStateFile.h"

#include "console/link/FileText.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/Profile.h"

namespace pultora {

QByteArray NetStateFile::read(const QByteArray& number) const
{
    if (number.isEmpty())
        return {};
    return ini::GetPrivateProfileString(Section, number, QByteArray(), 255, m_path);
}

bool NetStateFile::record(const QByteArray& number, int state)
{
    return record(QList<QPair<QByteArray, int>>{{number, state}});
}

bool NetStateFile::record(const QList<QPair<QByteArray, int>>& states)
{
    // If loading fails, nothing is saved.
    std::optional<ini::IniDocument> doc = ini::loadIniFile(m_path);
    if (!doc)
        return false;
    bool all = true;
    // setValue stands before "&& all" so that one refused entry does not keep the later ones from
    // being set.
    for (const auto& [number, state] : states)
        all = doc->setValue(Section, FileSafeText(number), QByteArray::number(state)) && all;
    return ini::saveIniFile(m_path, *doc) && all;
}

} // namespace pultora
