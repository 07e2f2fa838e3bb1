// The CSV import: line ends, field counts, failures part-way, re-entry.
#include "BookFixture.h"
#include "console/phonebook/CsvImport.h"
#include "console/phonebook/OwnPhoneBook.h"
#include "console/phonebook/PhoneBookDatabase.h"
#include "tests/support/ManualClock.h"

#include <QFile>

using namespace pultora;
using namespace pultora::testing;

namespace {

// A clock that moves on by a fixed step each time it is read, as if every
// line took that long; onRead sees each reading.
class TickingClock : public ManualClock {
public:
    qint64 msecsSinceEpoch() const override
    {
        m_ms += stepMs;
        if (onRead)
            onRead(m_ms);
        return m_ms;
    }
    qint64 stepMs = 10;
    std::function<void(qint64)> onRead;

private:
    mutable qint64 m_ms = 1'000'000;
};

class Import : public BookFixture {
protected:
    std::unique_ptr<CsvImport> import;
    std::shared_ptr<TickingClock> ticking = std::make_shared<TickingClock>();
    int busyDepth = 0;
    int events = 0;

    void SetUp() override
    {
        clock = ticking;
        BookFixture::SetUp();
        import = std::make_unique<CsvImport>(*core);
        import->SetBusyPointer = [this](bool on) { busyDepth += on ? 1 : -1; };
        import->DoEvents = [this] { ++events; };
    }

    QString csv(const QByteArray& bytes)
    {
        const QString path = tmp.path() + "/import.csv";
        writeFile(path, bytes);
        return path;
    }

    // Every stored entry as "Feld0|...|feld12|VIP", in key order.
    QByteArrayList stored()
    {
        PhoneBookDatabase db(bookPath());
        DbStatement st(db, "SELECT Feld0, Feld1, feld2, feld3, feld4, feld10, Feld5, Feld8, Feld7, feld12, VIP "
                           "FROM Firma ORDER BY Feld11");
        QByteArrayList rows;
        while (st.step()) {
            QByteArray r;
            for (int c = 0; c < 11; ++c)
                r += st.text(c) + (c < 10 ? "|" : "");
            rows << r;
        }
        return rows;
    }

    // Every stored entry's ten texts as "Feld0|...|feld12", in key order, without loss.
    QStringList storedText()
    {
        PhoneBookDatabase db(bookPath());
        DbStatement st(db, "SELECT Feld0, Feld1, feld2, feld3, feld4, feld10, Feld5, Feld8, Feld7, feld12 "
                           "FROM Firma ORDER BY Feld11");
        QStringList rows;
        while (st.step()) {
            QStringList r;
            for (int c = 0; c < 10; ++c)
                r << st.string(c);
            rows << r.join(u'|');
        }
        return rows;
    }

    void expectOnly(const QByteArray& text, int style)
    {
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].text, text);
        EXPECT_EQ(messages()[0].style, style);
        EXPECT_EQ(messages()[0].caption, "Pultora 2.0");
        EXPECT_EQ(busyDepth, 0);
    }
    const QByteArray finished = "The import is finished.";
    const QByteArray wrongCount = "Error: \r\nA line of the import file does not hold 10 fields.";
};

TEST_F(Import, LinesEndAtCrLfOrCrAndValuesAreStoredAsRead)
{
    makeBook();
    import->Import_CsvToBook(csv("Meier;ACME;Weg 1;12345;Ort;Notiz;0891;0171;030;m@a.de\r\n"
                                 " Abel ;\"Q\";;;;;;;;\r"
                                 "M\xfcller;B\xe4""cker;;;;;;;;\r\n"
                                 "   \r\n"
                                 "\r"
                                 "Last;;;;;;;;;x"));
    EXPECT_EQ(stored(), QByteArrayList({"Meier|ACME|Weg 1|12345|Ort|Notiz|0891|0171|030|m@a.de|0",
                                        " Abel |\"Q\"|||||||||0", "M\xfcller|B\xe4""cker|||||||||0",
                                        "Last|||||||||x|0"}));
    expectOnly(finished, Msg::OkOnly);
    EXPECT_FALSE(QFile::exists(bookPath() + "-journal"));
}

TEST_F(Import, EmptyFirstFieldIsPassedOverAndBlanksAreNotEmpty)
{
    makeBook();
    import->Import_CsvToBook(csv(";Nobody;;;;;;;;\r\n ;Blank;;;;;;;;\r\nA;;;;;;;;;\r\n"));
    EXPECT_EQ(stored(), QByteArrayList({" |Blank|||||||||0", "A||||||||||0"}));
    expectOnly(finished, Msg::OkOnly);
}

TEST_F(Import, WrongFieldCountStopsThereKeepingTheLinesBefore)
{
    const struct {
        const char* name;
        QByteArray bad;
    } cases[] = {{"nine", "B;;;;;;;;\r\n"},
                 {"eleven", "B;;;;;;;;;;\r\n"},
                 {"tab only", "\t\r\n"},
                 {"LF ends no line", "B;;;;;;;;;\nC;;;;;;;;;\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(bookPath());
        prompter->prompts.clear();
        makeBook();
        import->Import_CsvToBook(csv("A;;;;;;;;;\r\n" + c.bad + "C;;;;;;;;;\r\n"));
        EXPECT_EQ(stored(), QByteArrayList({"A||||||||||0"}));
        expectOnly(wrongCount, Msg::OkOnly | Msg::Critical);
    }
}

TEST_F(Import, EmptyFileOrBlankLinesOnlyStoreNothing)
{
    makeBook();
    for (const QByteArray& content : {QByteArray(), QByteArray("\r\n  \r\n\r")}) {
        prompter->prompts.clear();
        import->Import_CsvToBook(csv(content));
        EXPECT_TRUE(stored().isEmpty());
        expectOnly(finished, Msg::OkOnly);
    }
}

TEST_F(Import, RefusedValuePartWayKeepsEveryLineBeforeIt)
{
    makeBook();
    // A value the database refuses, on a line after some commits and lines not yet committed.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON Firma WHEN NEW.Feld0 = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'value refused'); END");
    const int before = 3 * CsvImport::kTurnMs / int(ticking->stepMs) + 5;
    import->Import_CsvToBook(csv(fixture::GeneratedCsv(before) + "bad;;;;;;;;;\r\n" + fixture::GeneratedCsv(3, 5000)));
    EXPECT_GE(events, 3);
    const QByteArrayList rows = stored();
    ASSERT_EQ(rows.size(), before);
    EXPECT_TRUE(rows.last().startsWith(fixture::GeneratedEntry(before - 1)[0].toLatin1() + "|"));
    expectOnly("Error: value refused", Msg::OkOnly);
}

TEST_F(Import, MissingFileOrMissingBookIsReported)
{
    import->Import_CsvToBook(tmp.path() + "/none.csv");
    expectOnly("Error: No such file or directory", Msg::OkOnly);
    prompter->prompts.clear();
    import->Import_CsvToBook(csv("A;;;;;;;;;\r\n"));
    expectOnly("Error: unable to open database file", Msg::OkOnly);
    EXPECT_FALSE(QFile::exists(bookPath()));
}

TEST_F(Import, SecondImportWhileOneRunsIsRefusedWithABeep)
{
    makeBook();
    const QString second = tmp.path() + "/second.csv";
    writeFile(second, "Second;;;;;;;;;\r\n");
    // The operator starts another import while the first lets events run.
    import->DoEvents = [&] {
        ++events;
        EXPECT_TRUE(import->running());
        import->Import_CsvToBook(second);
    };
    const int lines = 100;
    import->Import_CsvToBook(csv(fixture::GeneratedCsv(lines)));
    EXPECT_GE(events, 2);
    EXPECT_EQ(prompter->beeps(), events);
    EXPECT_EQ(stored().size(), lines);
    expectOnly(finished, Msg::OkOnly);
    EXPECT_FALSE(import->running());
    // Once it has ended, an import starts again.
    prompter->prompts.clear();
    import->Import_CsvToBook(second);
    EXPECT_EQ(stored().size(), lines + 1);
}

TEST_F(Import, SearchAndVipTestAmongTheEventsReadWhatWasCommitted)
{
    makeBook();
    OwnPhoneBook book(*core, list);
    QList<int> seen;
    import->DoEvents = [&] {
        seen << int(stored().size());
        book.Dao_findPhoneNumber(fixture::GeneratedEntry(0)[6].toLatin1());
        book.dao_Suche_intern_Book(BookQuery::byName("A"));
    };
    const int lines = 200;
    import->Import_CsvToBook(csv(fixture::GeneratedCsv(lines)));
    ASSERT_GE(seen.size(), 2);
    // Events run only after a commit: each turn sees more stored than the one before.
    EXPECT_GT(seen.first(), 0);
    for (int i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_FALSE(list.rows.isEmpty());   // the search found what the first commits stored
    expectOnly(finished, Msg::OkOnly);   // no reader met a lock
    EXPECT_EQ(stored().size(), lines);
}

// What a kill leaves is what another connection reads: committed lines only.
// Whenever the clock is read, every line read a quarter second or more
// before must be among them. Each line read takes one reading; the import
// takes one more at its start and after each turn of events.
TEST_F(Import, EveryLineReadAQuarterSecondAgoIsCommitted)
{
    makeBook();
    const int lines = 300;
    QList<qint64> readings;
    QList<int> eventsAt;   // events count at each reading
    int checked = 0;
    ticking->onRead = [&](qint64 now) {
        readings << now;
        eventsAt << events;
        int older = 0;
        int turnsThen = 0;
        for (int i = 0; i < readings.size() && readings[i] <= now - 250; ++i) {
            ++older;
            turnsThen = eventsAt[i];
        }
        const int linesOlder = std::min(lines, older - 1 - turnsThen);
        if (linesOlder > 0) {
            EXPECT_GE(stored().size(), linesOlder) << "at " << now;
            ++checked;
        }
    };
    import->Import_CsvToBook(csv(fixture::GeneratedCsv(lines)));
    ticking->onRead = nullptr;
    EXPECT_GT(checked, lines / 2);
    EXPECT_EQ(stored().size(), lines);
    expectOnly(finished, Msg::OkOnly);
}

// A file that says it is UTF-8 (the byte-order mark), or whose bytes are all
// valid UTF-8 with some beyond ASCII, is read as UTF-8; any other file is
// Windows-1252.
TEST_F(Import, Utf8FilesAreReadAsUtf8AndOtherFilesAsWindows1252)
{
    const QStringList utf8 = {"Müller|Bäcker|Hauptstraße 1||Köln|||||", "Łukasz Żółw|Łódź||||€ 5||||"};
    const struct {
        const char* file;
        QStringList stored;
    } cases[] = {
        {"utf8-bom.csv", utf8},
        {"utf8.csv", utf8},
        {"cp1252.csv", {"Müller|Bäcker|Hauptstraße 1||Köln|||||", "Šnajder|||||€ 5||||"}},
        // Valid UTF-8 but for one byte of its last line: the whole file is 1252.
        {"mixed.csv", {"MÃ¼ller|||||||||", "Bäcker|||||||||"}},
    };
    makeBook();
    for (const auto& c : cases) {
        sql("DELETE FROM Firma");
        prompter->prompts.clear();
        import->Import_CsvToBook(QStringLiteral(CSV_FIXTURE_DIR "/") + c.file);
        EXPECT_EQ(storedText(), c.stored) << c.file;
        expectOnly(finished, Msg::OkOnly);
    }
}

TEST_F(Import, Utf8CharacterAcrossTheReadersChunksIsStillUtf8)
{
    makeBook();
    // The two bytes of the "ü" fall on either side of the first 64 KiB.
    const QByteArray padding((1 << 16) - 1, 'A');
    import->Import_CsvToBook(csv(padding + "\xc3\xbc;;;;;;;;;\r\nB\xc3\xa4""cker;;;;;;;;;\r\n"));
    const QStringList rows = storedText();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].endsWith("Aü|||||||||"));
    EXPECT_EQ(rows[1], "Bäcker|||||||||");
}

} // namespace
