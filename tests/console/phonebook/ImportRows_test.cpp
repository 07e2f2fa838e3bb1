// Import entries stored many to a statement: the same rows and keys as one
// by one, in line order, and a refused entry keeps every entry before it.
#include "BookFixture.h"
#include "console/phonebook/ImportRows.h"
#include "console/phonebook/PhoneBookDatabase.h"

#include <QFile>

using namespace pultora;
using namespace pultora::testing;

namespace {

class ImportRowsTest : public BookFixture {
protected:
    // The ten texts, key and VIP of every row, in key order; null texts shown as "<null>".
    QByteArrayList dump()
    {
        PhoneBookDatabase db(bookPath());
        DbStatement st(db, "SELECT Feld0, Feld1, feld2, feld3, feld4, feld10, Feld5, Feld8, Feld7, feld12, Feld11, "
                           "VIP FROM Firma ORDER BY Feld11");
        QByteArrayList rows;
        while (st.step()) {
            QByteArray r;
            for (int c = 0; c < 12; ++c)
                r += (st.isNull(c) ? QByteArray("<null>") : st.text(c)) + (c < 11 ? "|" : "");
            rows << r;
        }
        return rows;
    }
    static DbEntryTexts texts(int i)
    {
        // Empty fields stay empty texts, not null; the text is UTF-8 as stored.
        const QByteArray n = QByteArray::number(i);
        return {"Name " + n, "", "Stra\xc3\x9f" "e " + n, "", "", "", "089" + n, "", "", "p" + n + "@x.de"};
    }
    static QByteArray row(int i, int key)
    {
        const QByteArray n = QByteArray::number(i);
        return "Name " + n + "||Stra\xdf" "e " + n + "||||089" + n + "|||p" + n + "@x.de|" + QByteArray::number(key)
            + "|0";
    }
};

} // namespace

TEST_F(ImportRowsTest, EntriesAreStoredInLineOrderWithTheirKeys)
{
    const int counts[] = {0, 1, ImportRows::kRows - 1, ImportRows::kRows, 2 * ImportRows::kRows + 3};
    for (int count : counts) {
        SCOPED_TRACE(count);
        QFile::remove(bookPath());
        makeBook();
        {
            PhoneBookDatabase db(bookPath());
            ImportRows rows(db);
            for (int i = 0; i < count; ++i)
                rows.add(texts(i));
            rows.flush();
        }
        QByteArrayList expected;
        for (int i = 0; i < count; ++i)
            expected << row(i, i + 1);
        EXPECT_EQ(dump(), expected);
    }
}

// The refused entry at each place of a full statement, and in a short one.
TEST_F(ImportRowsTest, RefusedEntryKeepsEveryEntryBeforeIt)
{
    const int k = ImportRows::kRows;
    const int refusedAt[] = {0, 5, k - 1, k, 2 * k - 1, 2 * k + 1};
    for (int refused : refusedAt) {
        SCOPED_TRACE(refused);
        QFile::remove(bookPath());
        makeBook();
        sql("CREATE TRIGGER refuse BEFORE INSERT ON Firma WHEN NEW.Feld0 = 'Name " + QByteArray::number(refused)
            + "' BEGIN SELECT RAISE(ABORT, 'value refused'); END");
        QByteArray error;
        {
            PhoneBookDatabase db(bookPath());
            db.exec("BEGIN");
            ImportRows rows(db);
            try {
                for (int i = 0; i < 2 * k + 3; ++i)
                    rows.add(texts(i));
                rows.flush();
            } catch (const DbError& e) {
                error = e.description();
            }
            db.exec("COMMIT");
        }
        EXPECT_EQ(error, "value refused");
        QByteArrayList expected;
        for (int i = 0; i < refused; ++i)
            expected << row(i, i + 1);
        EXPECT_EQ(dump(), expected);
    }
}
