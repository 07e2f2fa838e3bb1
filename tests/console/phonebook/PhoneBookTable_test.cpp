// Writing entries: keys, unknown keys, the file that must exist.
#include "BookFixture.h"
#include "console/phonebook/PhoneBookDatabase.h"
#include "console/phonebook/PhoneBookTable.h"

#include <QFile>

using namespace pultora;
using namespace pultora::testing;

namespace {

// Reads the stored rows back with its own SELECT, so the tests compare what is in the file and not
// what the writing functions report.
class PhoneBookTable : public BookFixture {
protected:
    // The ten texts, the key and VIP of every row, in key order.
    QByteArrayList dump()
    {
        PhoneBookDatabase db(bookPath());
        // quote() renders VIP as an SQL literal, so a NULL would show as NULL and not pass for an
        // empty text or a 0.
        DbStatement st(db, "SELECT Feld0, Feld1, feld2, feld3, feld4, feld10, Feld5, Feld8, Feld7, feld12, Feld11, "
                           "quote(VIP) FROM Firma ORDER BY Feld11");
        QByteArrayList rows;
        while (st.step()) {
            QByteArray r;
            for (int c = 0; c < 12; ++c)
                r += st.text(c) + (c < 11 ? "|" : "");
            rows << r;
        }
        return rows;
    }
    static EntryTexts texts(const QByteArray& name)
    {
        return {name, "Firma", "Weg 1", "12345", "Ort", "Notiz", "0891", "0171", "030", "a@b.de"};
    }
};

// After the deletes key 1 is the highest left, so numbering from the highest present key would
// hand out 2 again. The expected 4 shows that the table remembers the keys it has given out.
TEST_F(PhoneBookTable, KeysAreAssignedAndNeverReusedAfterADelete)
{
    makeBook();
    EXPECT_EQ(InsertEntry(bookPath(), texts("A"), 0), 1);
    EXPECT_EQ(InsertEntry(bookPath(), texts("B"), 1), 2);
    EXPECT_EQ(InsertEntry(bookPath(), texts("C"), 0), 3);
    DeleteEntry(bookPath(), "3");
    DeleteEntry(bookPath(), "2");
    // A stale row holding key 3 must not reach the next entry.
    EXPECT_EQ(InsertEntry(bookPath(), texts("D"), 0), 4);
    EXPECT_EQ(dump(), QByteArrayList({"A|Firma|Weg 1|12345|Ort|Notiz|0891|0171|030|a@b.de|1|0",
                                      "D|Firma|Weg 1|12345|Ort|Notiz|0891|0171|030|a@b.de|4|0"}));
}

TEST_F(PhoneBookTable, ChangeWritesEveryFieldOfTheKeyedEntryOnly)
{
    makeBook();
    InsertEntry(bookPath(), texts("A"), 0);
    InsertEntry(bookPath(), texts("B"), 0);
    // The new texts replace the old ones even when empty, and the spaces around the name stay. In
    // the dump the ü is the single byte FC.
    ChangeEntry(bookPath(), "2", {" Müller ", "", "", "", "", "", "", "", "", ""}, 1);
    EXPECT_EQ(dump(), QByteArrayList({"A|Firma|Weg 1|12345|Ort|Notiz|0891|0171|030|a@b.de|1|0",
                                      " M\xfcller ||||||||||2|1"}));
}

TEST_F(PhoneBookTable, UnknownKeyIsNoCurrentRecordAndChangesNothing)
{
    makeBook();
    InsertEntry(bookPath(), texts("A"), 1);
    const QByteArrayList before = dump();
    // Only key 1 exists. The last key would match that row if it were pasted into the SQL text
    // instead of being compared as a value.
    for (const QByteArray& key : {QByteArray("2"), QByteArray("0"), QByteArray(""), QByteArray("1 OR 1=1")}) {
        try {
            ChangeEntry(bookPath(), key, texts("X"), 0);
            // Reached only when the call returns without throwing; the loop then goes on with the
            // other keys.
            ADD_FAILURE() << "change " << key.constData();
        } catch (const DbError& e) {
            EXPECT_EQ(e.description(), "No current record.");
        }
        try {
            DeleteEntry(bookPath(), key);
            ADD_FAILURE() << "delete " << key.constData();
        } catch (const DbError& e) {
            EXPECT_EQ(e.description(), "No current record.");
        }
    }
    EXPECT_EQ(dump(), before);
}

// makeBook is left out on purpose: opening the path for writing must fail and must not leave a new
// file behind.
TEST_F(PhoneBookTable, MissingFileFailsAndIsNotCreated)
{
    try {
        InsertEntry(bookPath(), texts("A"), 0);
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.description(), "unable to open database file");
    }
    EXPECT_FALSE(QFile::exists(bookPath()));
}

TEST_F(PhoneBookTable, FileWithoutTheTableFails)
{
    writeFile(bookPath(), QByteArray());   // an empty file is an empty database
    // Opening succeeds on a file of zero bytes, so the error comes from the missing Firma table.
    EXPECT_THROW(InsertEntry(bookPath(), texts("A"), 0), DbError);
    try {
        PhoneBookDatabase db(bookPath());
        // sqlite_master lists the tables and indexes of the file; no row means that the failed
        // insert created none.
        DbStatement st(db, "SELECT name FROM sqlite_master");
        EXPECT_FALSE(st.step());   // nothing was made in it
    } catch (const DbError& e) {
        ADD_FAILURE() << e.what();
    }
}

} // namespace
