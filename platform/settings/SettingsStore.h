#pragma once

#include "platform/ini/FileIdentity.h"
#include "platform/settings/SettingsKeys.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

namespace pultora {

namespace ini { class IniDocument; }

// The per-user settings store of one application: text values by section and
// key, kept in the INI file $XDG_CONFIG_HOME/Pultora/<application name>.ini.
// Section and key names are matched without regard to case; a backslash in a
// section name opens a nested section ("Group\Name\" is the section
// "Group\Name"); deleting a section deletes its nested sections too; a
// section's keys are listed in the order they were first written. Every
// change re-reads the file and replaces it atomically under a lock file, so
// several programs can share it.
//
// The file is Windows-1252, as it has always been, until a text is saved
// that 1252 cannot hold: then the whole file is rewritten as UTF-8 behind
// the UTF-8 byte order mark, and stays so. The mark alone decides how the
// file reads (in a 1252 file those bytes would be text before the first
// section, which no reader sees), so a 1252 value already in a file reads
// as before. Names and byte values given and taken here are 1252 whatever
// the file holds; text() and saveText() keep every character.
class SettingsStore {
public:
    struct Value {
        QByteArray section, key, value;
        // When set, stored as typed in place of value.
        std::optional<QString> text = std::nullopt;
        bool operator==(const Value& o) const
        {
            return section == o.section && key == o.key && value == o.value && text == o.text;
        }
    };

    // The store of appName in settingsDir (empty: $XDG_CONFIG_HOME/Pultora).
    explicit SettingsStore(const QByteArray& appName, const QString& settingsDir = QString());
    ~SettingsStore();

    static QString DefaultDir();
    const QString& filePath() const { return m_path; }

    std::optional<QByteArray> value(const QByteArray& section, const QByteArray& key) const;
    QByteArray get(const QByteArray& section, const QByteArray& key, const QByteArray& def = QByteArray()) const;
    // A key of the shared table, read with its own default.
    std::optional<QByteArray> value(const setting::Key& k) const { return value(k.section, k.key); }
    QByteArray get(const setting::Key& k) const { return get(k.section, k.key, k.def); }
    // The entries of a section (not of its nested sections), in written order;
    // nothing when the section has no entry.
    std::optional<QList<QPair<QByteArray, QByteArray>>> entries(const QByteArray& section) const;

    // A value with every character the file holds; a key of the table reads
    // its default when absent.
    std::optional<QString> text(const QByteArray& section, const QByteArray& key) const;
    QString text(const setting::Key& k) const;

    // Each answers false, leaving the store as it was, when the file cannot be
    // read or written, or the name or value cannot be stored (a line break,
    // "]" in a section name, "=" in a key).
    bool save(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    bool save(const setting::Key& k, const QByteArray& value) { return save(k.section, k.key, value); }
    bool saveText(const QByteArray& section, const QByteArray& key, const QString& value);
    bool saveText(const setting::Key& k, const QString& value) { return saveText(k.section, k.key, value); }
    // All values as one change of the file: one lock, one read, one replace,
    // so that no other program's change lands between two of them and no
    // reader sees half of them. A value that cannot be stored (as above) is
    // left out and listed in refused; false, writing nothing, when the file
    // cannot be read or written.
    bool saveAll(const QList<Value>& values, QList<Value>* refused = nullptr);
    bool removeKey(const QByteArray& section, const QByteArray& key);
    bool removeKey(const setting::Key& k) { return removeKey(k.section, k.key); }
    bool removeSection(const QByteArray& section);

    // The stored form of a section name: backslashes at either end and
    // doubled ones dropped, blanks around each part removed.
    static QByteArray NormalSection(const QByteArray& section);

private:
    // What tells one state of the file from another; none while it is missing.
    using FileKey = std::optional<ini::FileIdentity>;
    FileKey fileKey() const;
    const ini::IniDocument* current() const;
    template <typename Change> bool change(Change&& apply);

    QString m_path;
    QByteArray m_nativePath;
    mutable std::unique_ptr<ini::IniDocument> m_cache;
    mutable FileKey m_cacheKey;
};

}
