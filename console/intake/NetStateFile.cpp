#include "console/intake/NetStateFile.h"

#include "platform/ini/IniFile.h"
#include "platform/ini/IniNames.h"
#include "platform/ini/Profile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace pultora {
namespace {

// The file as read and its document; none when it cannot be read. A missing
// file is an empty one.
struct ReadFile {
    QByteArray bytes;
    ini::IniDocument doc;
};
std::optional<ReadFile> readFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.exists())
        return ReadFile{};
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    ReadFile r;
    r.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    r.doc = ini::IniDocument::parse(r.bytes);
    return r;
}

// Writes the document unless the file holds it already: a refresh that finds
// every state as recorded costs no rewrite of the file.
bool save(const QString& path, const ReadFile& read)
{
    if (!read.bytes.isEmpty() && read.doc.serialize() == read.bytes)
        return true;
    return ini::saveIniFile(path, read.doc);
}

} // namespace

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
    if (states.isEmpty())
        return true;
    std::optional<ReadFile> file = readFile(m_path);
    if (!file)
        return false;
    ini::IniDocument* doc = &file->doc;
    // A number the file cannot hold as a key (a line break or "=" anywhere,
    // "[" or ";" at its start) is left out, never changed into another number.
    bool all = true;
    if (states.size() == 1) {
        all = doc->setValue(Section, states.front().first, QByteArray::number(states.front().second));
        return save(m_path, *file) && all;
    }
    // A whole table at once: the section's lines are rewritten with every
    // number found through an index (its comment lines are not kept).
    QList<QByteArray> lines = doc->sectionLines(Section);
    QHash<QByteArray, qsizetype> lineOf; // folded key -> its first line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf('=');
        const QByteArray key = eq > 0 ? ini::foldName(ini::trimBlanks(lines[i].left(eq))) : QByteArray();
        if (!key.isEmpty() && !lineOf.contains(key))
            lineOf.insert(key, i);
    }
    for (const auto& [number, state] : states) {
        if (!ini::IniDocument::validKey(number)) {
            all = false;
            continue;
        }
        const QByteArray key = ini::trimBlanks(number);
        const QByteArray value = QByteArray::number(state);
        const auto at = lineOf.constFind(ini::foldName(key));
        if (at != lineOf.cend()) {
            // The key keeps its spelling and its place.
            const QByteArray& line = lines[*at];
            lines[*at] = ini::trimBlanks(line.left(line.indexOf('='))) + "=" + value;
        } else {
            lineOf.insert(ini::foldName(key), lines.size());
            lines.append(key + "=" + value);
        }
    }
    return doc->replaceSection(Section, lines) && save(m_path, *file) && all;
}

} // namespace pultora
