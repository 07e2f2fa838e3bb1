// Arbitrary messages into the dispatch of each link: the first byte chooses the
// link, the rest is the message as that link delivers it. Every handler must
// stay inside the message and the tables; errors end as error records.
#include "console/core/CallBar.h"
#include "console/core/ConsoleWindow.h"
#include "console/protocol/Comm.h"
#include "console/intake/Intake.h"
#include "tests/support/FakeLinkServices.h"
#include "console/intake/SetupTimers.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace pultora;

// An error record must say where it comes from.
class QuietServices : public testing::FakeLinkServices {
public:
    QuietServices() { traceActive = true; }
    void Write_ErrorLog(const ErrorRecord& r) override
    {
        if (r.source.isEmpty())
            __builtin_trap();
    }
};

// Two groups of entries; an entry number outside a group traps.
class Bar : public CallBar {
public:
    struct Entry {
        QByteArray key;
        QString text;
    };
    // Group numbers count from 1, so group 1 is groups[0] and group 2 is groups[1]; g() does the
    // shift.
    std::vector<Entry> groups[2];

    // The group methods below reach the entries through here, so a bad group number traps before
    // it indexes the array. That includes the 0 groupNumber() gives for an unknown key.
    std::vector<Entry>& g(int group)
    {
        if (group != 1 && group != 2)
            __builtin_trap();
        return groups[group - 1];
    }
    // Casting const away lets both forms share one check; const callers still get only a const
    // reference.
    const std::vector<Entry>& g(int group) const { return const_cast<Bar*>(this)->g(group); }

    int groupNumber(const QByteArray& key) const override { return key == "B1" ? 1 : key == "B2" ? 2 : 0; }
    // The result is true either way; g() is called for its trap on a bad group number.
    bool setGroupHeader(int group, const QByteArray&) override { return !g(group).empty() || true; }
    QByteArray groupHeader(int) const override { return {}; }
    bool openGroup(int group, bool) override { return !g(group).empty() || true; }
    QByteArray groupKey(int group) const override { return g(group).empty() ? QByteArray() : g(group).front().key; }
    int entryCount(int group) const override { return int(g(group).size()); }
    // Appends without looking for the key, so a call added twice stays visible to the check at the
    // end of the run.
    bool addEntry(int group, const QByteArray& key, const QString& text, int) override
    {
        g(group).push_back({key, text});
        return true;
    }
    bool removeEntry(int group, int entry) override
    {
        std::vector<Entry>& v = g(group);
        if (entry < 1 || entry > int(v.size()))
            __builtin_trap();
        // Entry 1 is begin() + 0. Later entries move down by one, so numbers a caller kept for
        // them no longer fit.
        v.erase(v.begin() + (entry - 1));
        return true;
    }
    // Gives the first match counted from 1, or 0 for none; passing that 0 on to removeEntry() or
    // entryKey() traps.
    int findEntry(int group, const QByteArray& key) const override
    {
        const std::vector<Entry>& v = g(group);
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i].key == key)
                return int(i) + 1;
        return 0;
    }
    QByteArray entryKey(int group, int entry) const override
    {
        const std::vector<Entry>& v = g(group);
        if (entry < 1 || entry > int(v.size()))
            __builtin_trap();
        return v[size_t(entry - 1)].key;
    }
    QString entryText(int group, int entry) const override { return QString::fromLatin1(entryKey(group, entry)); }
    void refresh() override {}
};

class Window : public ConsoleWindow {
public:
    Bar bar;
    QByteArray lines[2];
    QByteArray labels[3];
    QByteArray speed;
    bool speedShown = false;
    QByteArray menus[11];

    // Hands the index back so that it can stand inside a subscript: checked(2, 3) gives 2,
    // checked(3, 3) traps.
    static int checked(int i, int n)
    {
        if (i < 0 || i >= n)
            __builtin_trap();
        return i;
    }
    static int redial(const QByteArray& key)
    {
        if (!key.startsWith("WW"))
            __builtin_trap();
        // "WW10" gives 10 and "WW11" traps. toInt() gives 0 for text that is no number, so "WW"
        // alone lands on menu 0.
        return checked(key.mid(2).toInt(), 11);
    }
    void setStatusLine(const QByteArray&) override {}
    QByteArray statusLine() const override { return {}; }
    void setStatusLabel(int line, const QByteArray& t) override { labels[checked(line, 3)] = t; }
    QByteArray statusLabel(int line) const override { return labels[checked(line, 3)]; }
    void setDisplayLine(int line, const QByteArray& t) override { lines[checked(line, 2)] = t; }
    QByteArray displayLine(int line) const override { return lines[checked(line, 2)]; }
    void setDisplayFrameColor(quint32) override {}
    void setIndicatorVisible(int i, bool) override { checked(i, 10); }
    // checked() never returns a negative number, so every indicator in range reads as hidden; the
    // call is there for the range check.
    bool indicatorVisible(int i) const override { return checked(i, 10) < 0; }
    void setSpeedButtonCaption(const QByteArray& c) override { speed = c; }
    QByteArray speedButtonCaption() const override { return speed; }
    void setSpeedButtonVisible(bool s) override { speedShown = s; }
    bool speedButtonVisible() const override { return speedShown; }
    bool setMenuCaption(const QByteArray& key, const QByteArray& c) override
    {
        menus[redial(key)] = c;
        return true;
    }
    QByteArray menuCaption(const QByteArray& key) const override { return menus[redial(key)]; }
    bool setMenuVisible(const QByteArray& key, bool) override { return redial(key) >= 0; }
    bool setMenuEnabled(const QByteArray&, bool) override { return true; }
    void setBusyPointer(bool) override {}
    void bringToFront() override {}
    CallBar& callBar() override { return bar; }
};

class Timers : public SetupTimers {
public:
    void StopSetupRequests() override {}
    void StartFinish(int) override {}
};

// One directory serves the whole process, so a file written there under one input is still there
// for the next.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte is read below, so an empty input has to end here.
    if (size < 1)
        return 0;
    QuietServices services;
    Comm comm(services);
    const QString dir = folder().path() + "/";
    Intake intake(comm, {dir + "PULTOVPL.cfg", dir + "NetState.idx", dir + "Statistic.txt", {}});
    Window window;
    Timers timers;
    intake.hooks.window = &window;
    intake.hooks.timers = &timers;
    comm.state.PortTable.at(12).Nummer = "4711";
    comm.state.PortTable.at(12).Name = "Name";
    // The byte that picks the link by % 3 also gives an own port from 0 to 63. With 49 the link is
    // case 1 and the port is 12, the entry filled above.
    comm.state.OwnPortIndex = data[0] >> 2;

    // One input may hold several messages, split at each 0xBD after the first byte.
    const QByteArray all(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QList<QByteArray> messages;
    qsizetype start = 0;
    // Starting at 1 keeps a leading 0xBD from cutting off an empty message, and the step at size()
    // closes the last one. The bytes 01 BD 02 BD give 01, BD 02 and BD: the split byte stays as
    // the first of its message.
    for (qsizetype i = 1; i <= all.size(); ++i) {
        if (i == all.size() || all.at(i) == '\xBD') {
            messages.append(all.mid(start, i - start));
            start = i;
        }
    }
    // All messages go to the same intake, so later ones meet the state earlier ones left.
    for (const QByteArray& message : messages) {
        switch (data[0] % 3) {
        case 0: intake.dispatch.OnBrontalIpTarnel(message); break;
        case 1: intake.dispatch.Kuvcts1_MessageReceived(0, message); break;
        // This link gets the message without its first byte, which after a split is the 0xBD; a
        // message of one byte arrives empty.
        default: intake.dispatch.Sonavo_DataReceived(message.mid(1), 0); break;
        }
    }
    // A call is listed once in the call bar, whatever came.
    const std::vector<Bar::Entry>& calls = window.bar.groups[0];
    for (size_t i = 0; i < calls.size(); ++i)
        for (size_t j = i + 1; j < calls.size(); ++j)
            if (calls[i].key == calls[j].key)
                __builtin_trap();
    return 0;
}
