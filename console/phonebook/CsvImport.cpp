#include "console/phonebook/CsvImport.h"

#include "console/core/ConsoleCore.h"
#include "console/core/CoreClock.h"
#include "console/phonebook/CsvLineReader.h"
#include "console/phonebook/DbText.h"
#include "console/phonebook/ImportFileText.h"
#include "console/phonebook/PhoneBookDatabase.h"
#include "console/phonebook/PhoneBookTable.h"
#include "platform/codepage/Cp1252.h"

#include <QCoreApplication>
#include <QFile>

namespace pultora {

namespace {

bool isBlank(const QByteArray& line)
{
    for (char c : line)
        if (c != ' ')
            return false;
    return true;
}

// The open transaction of the import; one left open is rolled back.
class Batch {
public:
    explicit Batch(PhoneBookDatabase& db) : m_db(db) { begin(); }
    ~Batch()
    {
        if (m_open)
            quietly("ROLLBACK");
    }
    void begin()
    {
        m_db.exec("BEGIN");
        m_open = true;
    }
    void commit()
    {
        m_open = false;
        m_db.exec("COMMIT");
    }
    // After a failure: keeps what the batch stored before it, when the database still can.
    void commitAfterFailure()
    {
        m_open = false;
        if (!quietly("COMMIT"))
            quietly("ROLLBACK");
    }

private:
    bool quietly(const char* sql)
    {
        try {
            m_db.exec(sql);
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    PhoneBookDatabase& m_db;
    bool m_open = false;
};

} // namespace

CsvImport::CsvImport(ConsoleCore& core) : m_core(core) {}

void CsvImport::busy(bool on)
{
    if (SetBusyPointer)
        SetBusyPointer(on);
}

void CsvImport::doEvents()
{
    if (DoEvents)
        DoEvents();
    else
        QCoreApplication::processEvents();
}

qint64 CsvImport::nowMs() const { return m_core.clock().msecsSinceEpoch(); }

void CsvImport::Import_CsvToBook(const QString& path)
{
    // Events run during an import, and one of them may start another: two
    // files would mix in one transaction.
    if (m_running) {
        m_core.prompter().Beep();
        return;
    }
    m_running = true;
    run(path);
    m_running = false;
}

void CsvImport::run(const QString& path)
{
    busy(true);
    enum { Finished, WrongCount } outcome = Finished;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(codepage::toWindows1252(file.errorString()));
        PhoneBookDatabase db(m_core.paths().File_Database);
        // Dirty pages stay in memory until the commit: the file is never
        // locked exclusively between commits, so a search or VIP test that
        // runs among the events reads what the last commit stored.
        db.exec("PRAGMA cache_spill = OFF");
        // For this connection only: a cache that holds the indexes the
        // lines go into, and a journal emptied rather than deleted at each
        // commit. Both keep the file as safe on a crash as the default; the
        // journal is deleted again at the end.
        db.exec("PRAGMA cache_size = -65536");
        db.exec("PRAGMA journal_mode = TRUNCATE");
        struct JournalBack {
            PhoneBookDatabase& db;
            ~JournalBack()
            {
                try {
                    db.exec("PRAGMA journal_mode = DELETE");
                } catch (const DbError&) {
                }
            }
        } journalBack{db};
        EntryInserter inserter(db, false);
        const ImportFileText text = DetectImportFileText(file);
        CsvLineReader reader(file);
        Batch batch(db);
        try {
            QByteArray line;
            DbEntryTexts fields;
            bool pending = false;   // lines stored since the last commit
            qint64 lastTurn = nowMs();
            while (reader.next(line)) {
                const qint64 read = nowMs();
                if (!isBlank(line)) {
                    if (!SplitCsvFields(line, fields)) {
                        outcome = WrongCount;
                        break;
                    }
                    if (!fields[0].isEmpty()) {
                        if (text.utf8) {
                            for (QByteArray& f : fields)
                                f = Utf8DbText(f);
                        } else {
                            for (QByteArray& f : fields)
                                f = ToDbText(f);
                        }
                        inserter.insertDbTexts(fields);
                        pending = true;
                    }
                }
                // A clock set back counts as a turn: the lines are never held longer.
                if (read - lastTurn >= kTurnMs || read < lastTurn) {
                    if (pending) {
                        batch.commit();
                        batch.begin();
                        pending = false;
                    }
                    doEvents();
                    lastTurn = nowMs();
                }
            }
        } catch (const DbError&) {
            batch.commitAfterFailure();
            throw;
        }
        batch.commit();
    } catch (const DbError& e) {
        busy(false);
        m_core.prompter().MsgBox(m_core.Std_Text(92034) + e.description(), Msg::OkOnly, m_core.App_Title());
        return;
    }
    busy(false);
    if (outcome == WrongCount)
        m_core.prompter().MsgBox(m_core.Std_Text(92034) + "\r\n" + m_core.lese_Sprache(92033),
                                 Msg::OkOnly | Msg::Critical, m_core.App_Title());
    else
        m_core.prompter().MsgBox(m_core.lese_Sprache(3080), Msg::OkOnly, m_core.App_Title());
}

} // namespace pultora
