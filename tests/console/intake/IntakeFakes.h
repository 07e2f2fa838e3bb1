#pragma once
// Fakes for the message intake: a main window that keeps what it is shown, a
// call bar in memory, the set-up timers, the BLF painter and the status list,
// all recording into the event log of the link fakes.
#include "console/core/CallBar.h"
#include "console/core/ConsoleWindow.h"
#include "tests/support/ScriptedPrompter.h"
#include "console/intake/BlfPainter.h"
#include "console/intake/Intake.h"
#include "console/intake/SetupTimers.h"
#include "console/intake/StatusListView.h"
#include "tests/console/protocol/LinkFakes.h"

#include <QMap>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <vector>

namespace pultora::test {

// A call bar of two groups, "B1" and "B2", in memory.
class MemoryCallBar : public CallBar {
public:
    struct Entry {
        QByteArray key;
        QString text;
        int icon = 0;
    };
    struct Group {
        QByteArray key;
        QByteArray header;
        bool open = false;
        int selected = 0;
        std::vector<Entry> entries;
    };
    std::array<Group, 2> groups;
    int refreshes = 0;

    MemoryCallBar()
    {
        groups[0].key = "B1";
        groups[1].key = "B2";
    }
    Group* group(int g) { return g >= 1 && g <= 2 ? &groups[size_t(g - 1)] : nullptr; }
    const Group* group(int g) const { return const_cast<MemoryCallBar*>(this)->group(g); }
    // "key text #icon" of each entry of a group, in order, the text in UTF-8.
    QList<QByteArray> listing(int g) const;

    int groupNumber(const QByteArray& key) const override;
    bool setGroupHeader(int g, const QByteArray& header) override;
    QByteArray groupHeader(int g) const override;
    bool openGroup(int g, bool open) override;
    QByteArray groupKey(int g) const override;
    int entryCount(int g) const override;
    bool addEntry(int g, const QByteArray& key, const QString& text, int icon) override;
    bool removeEntry(int g, int entry) override;
    int findEntry(int g, const QByteArray& key) const override;
    QByteArray entryKey(int g, int entry) const override;
    QString entryText(int g, int entry) const override;
    void refresh() override { ++refreshes; }
};

class FakeWindow : public ConsoleWindow {
public:
    MemoryCallBar bar;
    QByteArray statusB;
    std::array<QByteArray, 3> labels;
    std::array<QByteArray, 2> display;
    quint32 frameColor = 0;
    std::array<int, 10> indicators{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    QByteArray speedCaption;
    bool speedVisible = false;
    QMap<QByteArray, QByteArray> menuCaptions;
    QMap<QByteArray, bool> menuShown;
    QList<bool> pointer;
    int raised = 0;

    void setStatusLine(const QByteArray& text) override { statusB = text; }
    QByteArray statusLine() const override { return statusB; }
    void setStatusLabel(int line, const QByteArray& text) override { labels.at(size_t(line)) = text; }
    QByteArray statusLabel(int line) const override { return labels.at(size_t(line)); }
    void setDisplayLine(int line, const QByteArray& text) override { display.at(size_t(line)) = text; }
    QByteArray displayLine(int line) const override { return display.at(size_t(line)); }
    void setDisplayFrameColor(quint32 c) override { frameColor = c; }
    void setIndicatorVisible(int i, bool shown) override { indicators.at(size_t(i)) = shown ? 1 : 0; }
    bool indicatorVisible(int i) const override { return indicators.at(size_t(i)) == 1; }
    void setSpeedButtonCaption(const QByteArray& c) override { speedCaption = c; }
    QByteArray speedButtonCaption() const override { return speedCaption; }
    void setSpeedButtonVisible(bool shown) override { speedVisible = shown; }
    bool speedButtonVisible() const override { return speedVisible; }
    bool setMenuCaption(const QByteArray& key, const QByteArray& caption) override
    {
        menuCaptions[key] = caption;
        return true;
    }
    QByteArray menuCaption(const QByteArray& key) const override { return menuCaptions.value(key); }
    bool setMenuVisible(const QByteArray& key, bool shown) override
    {
        menuShown[key] = shown;
        return true;
    }
    bool setMenuEnabled(const QByteArray&, bool) override { return true; }
    void setBusyPointer(bool busy) override { pointer.append(busy); }
    void bringToFront() override { ++raised; }
    CallBar& callBar() override { return bar; }
};

// Records "stop setup", "finish" (interval kept) or "finish 3000".
class RecordingTimers : public SetupTimers {
public:
    explicit RecordingTimers(EventLog& log) : m_log(log) {}
    void StopSetupRequests() override { m_log.add("stop setup"); }
    void StartFinish(int ms) override
    {
        m_log.add(ms > 0 ? "finish " + QByteArray::number(ms) : QByteArray("finish"));
    }

private:
    EventLog& m_log;
};

// Records "paint <number> <state>" or "paint speed <number> <state>".
class RecordingPainter : public BlfPainter {
public:
    explicit RecordingPainter(EventLog& log) : m_log(log) {}
    void PaintBlfState(const QByteArray& number, int state, bool speedOnly) override
    {
        m_log.add(QByteArray("paint ") + (speedOnly ? "speed " : "") + number + " "
                  + QByteArray::number(state));
    }

private:
    EventLog& m_log;
};

class RecordingStatusList : public StatusListView {
public:
    explicit RecordingStatusList(EventLog& log) : m_log(log) {}
    void OpenStatusList() override { m_log.add("status list"); }
    void AddStatusRow(const QByteArray& row) override { m_log.add("row " + row); }

private:
    EventLog& m_log;
};

// A console on a link of the given kind with the intake wired to fakes and its
// files in a temporary program folder.
struct IntakeFixture {
    QTemporaryDir dir;
    LinkFixture link;
    FakeWindow window;
    RecordingTimers timers{link.log};
    RecordingPainter painter{link.log};
    RecordingStatusList statusList{link.log};
    ScriptedPrompter prompter;
    std::unique_ptr<Intake> intake;

    IntakeFixture();
    Intake& in() { return *intake; }
    ConsoleState& state() { return link.comm.state; }
    FakeServices& services() { return link.services; }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray readFile(const char* name) const;
    void writeFile(const char* name, const QByteArray& bytes) const;
    // Port entry with number, name and line state.
    void port(int index, const QByteArray& number, const QByteArray& name, int16_t status = 0);
    // The source and detail of each error record: "Make_Setup 0: " ...
    QList<QByteArray> errorTexts() const;
};

} // namespace pultora::test
