#pragma once
// The call bar as the console core sees it: groups known by key ("B1", "B2")
// and by number from 1, each with a header and entries known by key, with a
// text and an icon number (0-based) of the call icons. Keys and headers are
// bytes; an entry's text is the text shown, so that it can hold what the
// operator typed (a hold text) beside the system's Windows-1252 parts.
#include <QByteArray>
#include <QString>

namespace pultora {

class CallBar {
public:
    virtual ~CallBar() = default;

    virtual int groupNumber(const QByteArray& key) const = 0;      // 0 for an unknown key
    virtual bool setGroupHeader(int group, const QByteArray& header) = 0;
    virtual QByteArray groupHeader(int group) const = 0;
    virtual bool openGroup(int group, bool open) = 0;
    // The entry the group reports: its selected entry, else its oldest; empty without entries.
    virtual QByteArray groupKey(int group) const = 0;

    virtual int entryCount(int group) const = 0;
    virtual bool addEntry(int group, const QByteArray& key, const QString& text, int icon) = 0;
    virtual bool removeEntry(int group, int entry) = 0;             // entries from 1; later ones move up
    virtual int findEntry(int group, const QByteArray& key) const = 0; // 0 when absent
    virtual QByteArray entryKey(int group, int entry) const = 0;
    virtual QString entryText(int group, int entry) const = 0;
    // The operation after a new call: brings the newest entry into view.
    virtual void refresh() = 0;
};

} // namespace pultora
