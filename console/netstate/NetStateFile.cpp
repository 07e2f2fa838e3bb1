#include "console/netstate/NetStateFile.h"

#include "platform/ini/IniFile.h"
#include "platform/ini/Profile.h"

#include <QFile>
#include <QFileInfo>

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

std::optional<ini::FileIdentity> identityOf(const QString& path)
{
    return ini::fileIdentityOf(QFile::encodeName(path).constData());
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
    std::optional<ReadFile> file;
    if (m_writtenIdentity && identityOf(m_path) == m_writtenIdentity)
        file = ReadFile{m_writtenBytes, m_writtenDoc};
    else
        file = readFile(m_path);
    m_writtenIdentity.reset();
    if (!file)
        return false;
    // A number the file cannot hold as a key (a line break or "=" anywhere,
    // "[" or ";" at its start) is left out, never changed into another number.
    // A known key keeps its spelling and its place; each is found through the
    // document's index, so a batch costs no walk over thousands of lines.
    bool all = true;
    for (const auto& [number, state] : states)
        all = file->doc.setValue(Section, number, QByteArray::number(state)) && all;
    // A refresh that finds every state as recorded costs no rewrite.
    const QByteArray bytes = file->doc.serialize();
    if (file->bytes.isEmpty() || bytes != file->bytes) {
        if (!ini::saveIniBytes(m_path, bytes))
            return false;
    }
    m_writtenIdentity = identityOf(m_path);
    m_writtenBytes = bytes;
    m_writtenDoc = std::move(file->doc);
    return all;
}

} // namespace pultora
