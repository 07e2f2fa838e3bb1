#pragma once
// NetState.idx: the line states of extensions outside the own port table, as
// other consoles reported them (section "NetState", key = the number, value =
// the LineState as decimal text). Never cleared by the console.
#include "platform/ini/FileIdentity.h"
#include "platform/ini/IniDocument.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace pultora {

class NetStateFile {
public:
    static constexpr const char* Section = "NetState";

    explicit NetStateFile(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    // The recorded value of a number (at most 254 bytes); empty when none.
    QByteArray read(const QByteArray& number) const;
    // Records one state; false when the file cannot be written or the number
    // cannot be a key (a line break or "=" in it, "[" or ";" at its start).
    bool record(const QByteArray& number, int state);
    // Records many states with one rewrite of the file; numbers that cannot be
    // a key are left out. False when the file cannot be written.
    bool record(const QList<QPair<QByteArray, int>>& states);

private:
    QString m_path;
    // The file as this object last wrote it, kept while the file on disk is
    // still that one: the next batch of a flood needs no read and parse of
    // thousands of lines.
    std::optional<ini::FileIdentity> m_writtenIdentity;
    QByteArray m_writtenBytes;
    ini::IniDocument m_writtenDoc;
};

} // namespace pultora
