// Searches, the listing at start and the VIP test of the own phone book.
#include "BookFixture.h"
#include "console/phonebook/OwnPhoneBook.h"
#include "console/phonebook/PhoneBookTable.h"

#include <QFile>
#include <algorithm>

using namespace pultora;
using namespace pultora::testing;

namespace {

// Runs an OwnPhoneBook on a started core and lets it write its rows into the recording list. A
// test first makes the database file, then searches or asks for a number, and reads the outcome
// from the list, the prompter's messages and the busy counters. The file is left to each test
// because a missing book is a case of its own.
class OwnBook : public BookFixture {
protected:
    std::unique_ptr<OwnPhoneBook> book;

    void SetUp() override
    {
        BookFixture::SetUp();
        // The base SetUp makes the core, so the book can be built only after it.
        book = std::make_unique<OwnPhoneBook>(*core, list);
    }

    // Keys 1 to 7.
    void makeSmallBook()
    {
        makeBook();
        // Positions 6, 7 and 8 hold the office, mobile and home numbers, position 9 the e-mail
        // address. This is the only VIP entry; Maier has the same fields filled without being one,
        // so a number can be found and still answer no.
        add({"Meier", "ACME", "", "", "", "", "0891111", "01711111", "0301111", "m@acme.de"}, 1);
        add({"Maier", "Acme Corp", "", "", "", "", "0892222", "01712222", "0302222", "x@acme.de"}, 0);
        add({"Müller", "Bäcker", "", "", "", "", "0893333", "", "", ""}, 0);
        add({"O'Hara", "x'; DROP TABLE Firma; --", "", "", "", "", "", "", "", ""}, 0);
        add({"meyer", "", "", "", "", "", "", "", "", ""}, 0);
        // The star and the percent sign are stored characters here, to tell a literal match from a
        // wildcard.
        add({"Mei*er", "100% Bio", "", "", "", "", "", "", "", ""}, 0);
        // An entry made by another tool: no name, no e-mail.
        sql("INSERT INTO Firma (Feld1, Feld5) VALUES ('Nameless', '0897777')");
    }
    void add(const EntryTexts& t, int vip) { InsertEntry(bookPath(), t, vip); }

    // The name is the text before a row's first tab, empty for the nameless entry. Sorting makes
    // the comparison independent of the listing order. It goes by character code, so Mei*er comes
    // before Meier and the lower-case meyer after Müller; expected lists must be written in that
    // order.
    QStringList names() const
    {
        QStringList out;
        for (const QString& r : list.rows)
            out << r.left(r.indexOf('\t'));
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct SearchCase {
    BookQuery query;
    QStringList names;   // sorted
};

TEST_F(OwnBook, SearchesMatchThePrefixWithAndWithoutWildcards)
{
    makeSmallBook();
    // A search text matches as if a star followed it: mei finds both Meier and Mei*er. M[ae]ie
    // drops Mei*er, whose fourth character is a star and not an e. The nameless entry turns up by
    // its company with an empty name, but all() leaves it out.
    const SearchCase cases[] = {
        {BookQuery::byName("Meier"), {"Meier"}},
        {BookQuery::byName("mei"), {"Mei*er", "Meier"}},
        {BookQuery::byName("M"), {"Maier", "Mei*er", "Meier", "Müller", "meyer"}},
        {BookQuery::byName("M?ier"), {"Maier", "Meier"}},
        {BookQuery::byName("M[ae]i"), {"Maier", "Mei*er", "Meier"}},
        {BookQuery::byName("M[ae]ie"), {"Maier", "Meier"}},
        {BookQuery::byName("M[!a]i"), {"Mei*er", "Meier"}},
        {BookQuery::byName("*er"), {"Maier", "Mei*er", "Meier", "Müller", "meyer"}},
        {BookQuery::byName("Mei[*]"), {"Mei*er"}},
        {BookQuery::byName("mÜ"), {"Müller"}},
        {BookQuery::byName("Schmidt"), {}},
        {BookQuery::byCompany("acme"), {"Maier", "Meier"}},
        {BookQuery::byCompany("BÄ"), {"Müller"}},
        {BookQuery::byCompany("N"), {""}},
        {BookQuery::byCompany("#"), {"Mei*er"}},
        {BookQuery::all(), {"Maier", "Mei*er", "Meier", "Müller", "O'Hara", "meyer"}},
    };
    for (const SearchCase& c : cases) {
        // The loop does not empty the list itself, so each search has to drop the rows of the one
        // before.
        book->dao_Suche_intern_Book(c.query);
        EXPECT_EQ(names(), c.names) << c.query.kind << " " << c.query.text.toStdString();
        EXPECT_EQ(book->Book_LastSql(), c.query);
        EXPECT_EQ(list.busyDepth, 0);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OwnBook, HostileSearchTextsAreSearchedAsText)
{
    makeSmallBook();
    // In an SQL LIKE, % and _ would match nearly every name. Here they are plain characters that
    // no name begins with, while 100% finds the company 100% Bio.
    const SearchCase cases[] = {
        {BookQuery::byName("O'"), {"O'Hara"}},
        {BookQuery::byName("'"), {}},
        {BookQuery::byName("' OR '1'='1"), {}},
        {BookQuery::byName("\" OR 1=1 --"), {}},
        {BookQuery::byName("M; DELETE FROM Firma"), {}},
        {BookQuery::byName("%"), {}},
        {BookQuery::byName("_"), {}},
        {BookQuery::byCompany("x'; DROP TABLE Firma; --"), {"O'Hara"}},
        {BookQuery::byCompany("100%"), {"Mei*er"}},
    };
    for (const SearchCase& c : cases) {
        book->dao_Suche_intern_Book(c.query);
        EXPECT_EQ(names(), c.names) << c.query.text.toStdString();
    }
    book->dao_Suche_intern_Book(BookQuery::all());
    // Six of the seven entries have a name, and all() lists only those.
    EXPECT_EQ(list.rows.size(), 6);   // the table is whole
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OwnBook, RowHoldsEightColumnsEachFollowedByATab)
{
    makeSmallBook();
    book->dao_Suche_intern_Book(BookQuery::byName("Meier"));
    // Office, mobile, home: the mobile number before the home number.
    EXPECT_EQ(list.rows, QStringList({"Meier\tACME\t0891111\t01711111\t0301111\tm@acme.de\t1\tI\t"}));
    // Null and empty fields keep their column; the key stays in column 7.
    book->dao_Suche_intern_Book(BookQuery::byCompany("Nameless"));
    // A row is split at its tabs and read by position, so a dropped empty field would move the key
    // to another column.
    EXPECT_EQ(list.rows, QStringList({"\tNameless\t0897777\t\t\t\t7\tI\t"}));
    book->dao_Suche_intern_Book(BookQuery::byName("Mü"));
    EXPECT_EQ(list.rows, QStringList({"Müller\tBäcker\t0893333\t\t\t\t3\tI\t"}));
}

TEST_F(OwnBook, ListingStopsAfter501Rows)
{
    makeBook(600);
    // The added M makes all 600 entries match each of the three queries, so only the row limit can
    // end the listing.
    sql("UPDATE Firma SET Feld0 = 'M' || Feld0");
    for (const BookQuery& q : {BookQuery::byName("M"), BookQuery::byName("m*"), BookQuery::all()}) {
        book->dao_Suche_intern_Book(q);
        EXPECT_EQ(list.rows.size(), 501) << q.text.toStdString();
        EXPECT_EQ(list.busyDepth, 0);
    }
}

TEST_F(OwnBook, CheckPhoneBookListsEveryNamedEntryOnlyForTheOwnBook)
{
    makeSmallBook();
    book->Check_PhoneBook();
    EXPECT_EQ(book->PhoneBookType(), 3);   // the setting is absent
    EXPECT_EQ(list.rows.size(), 6);
    EXPECT_EQ(book->Book_LastSql(), BookQuery::all());

    // Emptied by hand, so that a row found below could only come from the second check.
    list.rows.clear();
    core->SaveSetting("Sonstiges", "UsedPhoneBook", "2");
    book->Check_PhoneBook();
    EXPECT_EQ(book->PhoneBookType(), 2);
    EXPECT_TRUE(list.rows.isEmpty());
    // One listing makes two calls, busy on and busy off.
    EXPECT_EQ(list.busyCalls, 2);   // only the first listing
}

TEST_F(OwnBook, RawBytesStoredByAnotherToolAreFoundAndRead)
{
    makeBook();
    // The cast stores the bytes as text without converting them, so the single byte FC stays in
    // the table although it is not valid UTF-8.
    sql("INSERT INTO Firma (Feld0) VALUES (CAST(X'4DFC6C6C6572' AS TEXT))");
    book->dao_Suche_intern_Book(BookQuery::byName("mü"));
    EXPECT_EQ(list.rows, QStringList({"Müller\t\t\t\t\t\t1\tI\t"}));
}

TEST_F(OwnBook, MissingFileIsReportedListsNothingAndStaysMissing)
{
    // A row from earlier shows that the list is emptied even when the book can't be opened.
    list.rows << "stale row";
    book->dao_Suche_intern_Book(BookQuery::byName("Meier"));
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_EQ(list.busyDepth, 0);
    // The query is remembered although it failed.
    EXPECT_EQ(book->Book_LastSql(), BookQuery::byName("Meier"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "Error: unable to open database file");
    EXPECT_EQ(messages()[0].style, Msg::OkOnly);

    EXPECT_FALSE(book->Dao_findPhoneNumber("0891111"));
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1].text, "Error: unable to open database file");
    // Neither the search nor the number test may create an empty book while trying to open it.
    EXPECT_FALSE(QFile::exists(bookPath()));
}

TEST_F(OwnBook, InvalidPatternIsReportedBeforeAnyRow)
{
    makeSmallBook();
    // Two names begin with Mei, so a search that listed rows before checking the whole pattern
    // would show them here.
    book->dao_Suche_intern_Book(BookQuery::byName("Mei["));
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_EQ(list.busyDepth, 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "Error: Invalid pattern string");
}

TEST_F(OwnBook, VipByOfficeMobileAndHomeNumber)
{
    makeSmallBook();
    // Unlike a search text, a number must match to its end: 089111 does not find 0891111, but
    // 089111# does. The pattern 03022[0-9]2 does match Maier's home number, so its answer is no
    // because that entry is no VIP.
    const struct {
        const char* number;
        bool vip;
    } cases[] = {
        {"0891111", true},  {"01711111", true}, {"0301111", true},   // the VIP entry's three numbers
        {"0892222", false}, {"01712222", false}, {"0302222", false}, // the same fields, no VIP
        {"089111", false},  {"08911112", false},                     // prefix and longer number
        {"089111#", true},  {"0171*1", true},   {"03022[0-9]2", false},
        {"m@acme.de", false},                                        // e-mail is no number field
        {"", false},                                                 // no number, no VIP
        {"' OR 1=1 --", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(book->Dao_findPhoneNumber(c.number), c.vip) << c.number;
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OwnBook, CallerWithoutNumberIsNoVipEvenWhenAVipEntryHasEmptyNumbers)
{
    makeBook();
    // The mobile and home numbers are empty, so comparing them with an empty caller number would
    // hit this VIP entry. The first check proves that the entry does count as VIP.
    InsertEntry(bookPath(), {"Boss", "", "", "", "", "", "0891", "", "", ""}, 1);
    EXPECT_TRUE(book->Dao_findPhoneNumber("0891"));
    EXPECT_FALSE(book->Dao_findPhoneNumber(""));
}

} // namespace

// Two entries hold the caller's number: the one stored first (the lower key)
// decides, whichever of its number fields holds it and whatever is stored after.
TEST_F(OwnBook, VipOfTwoEntriesWithOneNumberIsTheLowerKeys)
{
    // In the first case a lookup that tried all office numbers before the home numbers would
    // settle on the second entry and wrongly answer no. Each pair of fields runs with both VIP
    // values, so a constant answer can't pass.
    const struct {
        int firstField, firstVip;     // the entry stored first: number field (6 office, 7 mobile, 8 home), VIP
        int secondField, secondVip;
    } cases[] = {
        {8, 1, 6, 0}, {8, 0, 6, 1},   // the later entry holds it in the office field
        {6, 1, 8, 0}, {6, 0, 8, 1},
        {7, 1, 6, 0}, {7, 0, 6, 1},
        {6, 1, 6, 0}, {6, 0, 6, 1},
    };
    for (const auto& c : cases) {
        // A new file starts its keys at 1 again, so the entry added first has the lower key in
        // each case. The same OwnPhoneBook goes on across the exchange and must read the new file.
        QFile::remove(bookPath());
        makeBook();
        EntryTexts first{"First"}, second{"Second"};
        first[c.firstField] = "0895555";
        second[c.secondField] = "0895555";
        add(first, c.firstVip);
        add(second, c.secondVip);
        EXPECT_EQ(book->Dao_findPhoneNumber("0895555"), c.firstVip == 1)
            << c.firstField << "/" << c.firstVip << " then " << c.secondField << "/" << c.secondVip;
        // With a wildcard the pattern comparison runs instead of the index: the same answer.
        EXPECT_EQ(book->Dao_findPhoneNumber("089555?"), c.firstVip == 1);
    }
}
