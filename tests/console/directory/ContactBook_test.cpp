// The contact phone book through the real contact control, created by ProgID
// from the program folder, over the fixture contacts folder.
#include "BookFixture.h"
#include "console/directory/ContactBook.h"
#include "platform/com/ComRegistry.h"

using namespace pultora;
using namespace pultora::testing;

namespace {

// Runs the phone book's name and company searches over the fixture folders and compares the
// tab-separated rows written to the shared list. SetUp writes a platform.ini naming the folder,
// has the registry create the control and hands the book a plain pointer to it; a test then calls
// a search and reads list.rows.
class Contacts : public BookFixture {
protected:
    QTemporaryDir xdg;
    ComRegistry registry{QStringLiteral(PULTORA_PROGRAM_DIR)};
    // Declared before the book: members are destroyed in reverse order, so the book goes before
    // the control it points at.
    std::unique_ptr<QObject> control;
    std::unique_ptr<ContactBook> book;

    void SetUp() override
    {
        BookFixture::SetUp();
        qputenv("XDG_CONFIG_HOME", xdg.path().toLocal8Bit());
        QDir().mkpath(xdg.path() + "/Pultora");
        writeFile(xdg.path() + "/Pultora/platform.ini", "[Contacts]\nFolder=" CONTACTS_FIXTURE_DIR "\n");
        control.reset(registry.create(QStringLiteral("Kontaktor.OutlookContact"), nullptr));
        ASSERT_TRUE(control);
        book = std::make_unique<ContactBook>(*core, list);
        book->OutlookContact1 = control.get();
    }
    // The variable belongs to the process; left set, it would point later tests at a temporary
    // folder that goes with this fixture.
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
};

} // namespace

TEST_F(Contacts, NameSearchWritesTenColumnRowsFromEveryFolder)
{
    book->suche_Name("Mey");
    EXPECT_EQ(list.rows, QByteArrayList({
        "Meyerhoff  Anna\tACME Ltd\t+49 (89) 123 \t0171 555\t\ta.meyerhoff@acme.example\tMeyerhoff\tO\tAnna\t0\t",
        "Meyer  Hans\tMeyer, Sons ; Partners\t0821 44\t\t0821 55\thans@meyer.example\tMeyer\tO\tHans\t0\t",
        "Meyer  Karl\tAcme Archive\t\t\t\t\tMeyer\tO\tKarl\t1\t",
        "Meyerling  Max\tSupply Co\t030 1\t\t\t\tMeyerling\tO\tMax\t3\t",
    }));
}

TEST_F(Contacts, CompanySearchSeparatesWithOneBlankAndKeepsTheFolderIndex)
{
    // Meyerhoff's "ACME Ltd", which the name search finds, is absent from these rows: upper and
    // lower case count.
    book->suche_firma("Acme");
    EXPECT_EQ(list.rows, QByteArrayList({
        "Meyer Karl\tAcme Archive\t\t\t\t\tMeyer\tO\tKarl\t1\t",
        "Acker Paul\tAcme Partner\t\t\t\t\tAcker\tO\tPaul\t2\t",
    }));
}

TEST_F(Contacts, OnlyTheContactsFolderUnlessOLFolderIsOne)
{
    core->SaveSetting("Sonstiges", "OLFolder", "0");
    book->suche_Name("Mey");
    ASSERT_EQ(list.rows.size(), 2);
    for (const QByteArray& row : list.rows)
        EXPECT_TRUE(row.endsWith("\t0\t")) << row.constData();
}

TEST_F(Contacts, RowsAreWindows1252Text)
{
    book->suche_Name("M\xfc");
    EXPECT_EQ(list.rows, QByteArrayList({"M\xfcller  J\xf6rg\tBrauerei Schmid\t08161 1\t0160 2\t\tjoerg@schmid.example"
                                         "\tM\xfcller\tO\tJ\xf6rg\t0\t"}));
}

TEST_F(Contacts, WithoutTheControlOrTheFolderNothingIsFound)
{
    // The control exists already, so the new folder must take effect at the search, not at
    // creation.
    writeFile(xdg.path() + "/Pultora/platform.ini", "[Contacts]\nFolder=/nonexistent/contacts\n");
    book->suche_Name("Mey");
    EXPECT_TRUE(list.rows.isEmpty());
    book->OutlookContact1 = nullptr;
    // With the folder valid again, only the missing control can keep the list empty.
    writeFile(xdg.path() + "/Pultora/platform.ini", "[Contacts]\nFolder=" CONTACTS_FIXTURE_DIR "\n");
    book->suche_firma("Acme");
    book->Show_contact("Meyer", 0, "Hans");
    EXPECT_TRUE(list.rows.isEmpty());
}
