#pragma once
// A fresh console core whose program folder is a temporary directory, a
// scripted prompter, a result list that records its rows and the busy
// pointer, and a main window around it. The phone book is made on demand at
// File_Database.
#include "PhoneBookFixture.h"
#include "console/booksearch/SearchWindow.h"
#include "console/phonebook/ResultListView.h"
#include "tests/support/CoreRig.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pultora::testing {

struct RecordingList : ResultListView {
    QStringList rows;
    int clears = 0;
    int busyDepth = 0;      // hourglass on minus off
    int busyCalls = 0;
    void ClearResults() override
    {
        rows.clear();
        ++clears;
    }
    // As the result list keeps it.
    void AddResultRow(const ResultRow& row) override { rows << row.listText(); }
    void SetAppBusyPointer(bool busy) override
    {
        busyDepth += busy ? 1 : -1;
        ++busyCalls;
    }
};

// The main window as the search and the entry details see it: its result
// list is a RecordingList, the selected row is set by the test as the list
// keeps it.
struct FakeWindow : SearchWindow {
    RecordingList& list;
    QByteArrayList events;   // in order: "clear", "shown", "busy", "normal"
    QString selected;
    explicit FakeWindow(RecordingList& l) : list(l) {}
    void ClearResults() override
    {
        events << "clear";
        list.ClearResults();
    }
    void AddResultRow(const ResultRow& row) override { list.AddResultRow(row); }
    void SetAppBusyPointer(bool busy) override { list.SetAppBusyPointer(busy); }
    QByteArray MainCaption() const override { return "Pultora 2.0"; }
    double MainLeft() const override { return 1500; }
    double MainTop() const override { return 300; }
    void ShowResultList() override { events << "shown"; }
    void SetMainBusyPointer(bool busy) override { events << (busy ? "busy" : "normal"); }
    ResultRow SelectedResultRow() const override { return ResultRow::fromColumns(selected.split(u'\t')); }
    QWidget* EditorOwner() override { return nullptr; }
    double WorkAreaWidth() const override { return 19200; }
};

class BookFixture : public ::testing::Test {
protected:
    CoreRig rig{CoreRig::NoCoreYet{}};
    QTemporaryDir& tmp = rig.tmp;
    std::shared_ptr<ScriptedPrompter>& prompter = rig.prompter;
    std::unique_ptr<ConsoleCore>& core = rig.core;
    RecordingList list;
    std::shared_ptr<CoreClock> clock;   // set before SetUp; none: the system clock

    void SetUp() override
    {
        rig.installLanguage(
                  "[Language]\r\n1005=Name?\r\n1006=Company?\r\n1015=Delete this entry?\r\n"
                  "1024=OK\r\n1025=Cancel\r\n3043=Save the changes?\r\n3075=Phone book\r\n4005=Name\r\n"
                  "3080=The import is finished.\r\n"
                  "92033=A line of the import file does not hold 10 fields.\r\n92034=\"Error: \"\r\n");
        core = rig.make([this](CoreOptions& o) { o.clock = clock; });
        core->Start_Core();
    }

    QString bookPath() const { return core->paths().File_Database; }
    void makeBook(int entries = 0) { ASSERT_TRUE(fixture::MakePhoneBook(bookPath(), entries)); }
    void sql(const QByteArray& statement) { ASSERT_TRUE(fixture::ExecSql(bookPath(), statement)); }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QList<ScriptedPrompter::Prompt> messages() const
    {
        QList<ScriptedPrompter::Prompt> out;
        for (const auto& p : prompter->prompts)
            if (p.kind == ScriptedPrompter::Prompt::Message)
                out << p;
        return out;
    }
};

} // namespace pultora::testing
