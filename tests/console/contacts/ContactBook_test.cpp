// The contact phone book through the real contact control, created by ProgID
// from the program folder, over the fixture contacts folder.
#include "console/booksearch/EntryEditor.h"
#include "console/booksearch/PhoneBookSearch.h"
#include "console/contacts/ContactBook.h"
#include "console/phonebook/OwnPhoneBook.h"
#include "platform/com/ComRegistry.h"
#include "tests/console/phonebook/BookFixture.h"

#include <QTest>

using namespace pultora;
using namespace pultora::testing;

namespace {

class Contacts : public BookFixture {
protected:
    QTemporaryDir xdg;
    ComRegistry registry{QStringLiteral(PULTORA_PROGRAM_DIR)};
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
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }
};

} // namespace

TEST_F(Contacts, NameSearchWritesTenColumnRowsFromEveryFolder)
{
    book->suche_Name("Mey");
    EXPECT_EQ(list.rows, QStringList({
        "Meyerhoff  Anna\tACME Ltd\t+49 (89) 123 \t0171 555\t\ta.meyerhoff@acme.example\tMeyerhoff\tO\tAnna\t0\t",
        "Meyer  Hans\tMeyer, Sons ; Partners\t0821 44\t\t0821 55\thans@meyer.example\tMeyer\tO\tHans\t0\t",
        "Meyer  Karl\tAcme Archive\t\t\t\t\tMeyer\tO\tKarl\t1\t",
        "Meyerling  Max\tSupply Co\t030 1\t\t\t\tMeyerling\tO\tMax\t3\t",
    }));
}

TEST_F(Contacts, CompanySearchSeparatesWithOneBlankAndKeepsTheFolderIndex)
{
    book->suche_firma("Acme");
    EXPECT_EQ(list.rows, QStringList({
        "Meyer Karl\tAcme Archive\t\t\t\t\tMeyer\tO\tKarl\t1\t",
        "Acker Paul\tAcme Partner\t\t\t\t\tAcker\tO\tPaul\t2\t",
    }));
}

TEST_F(Contacts, OnlyTheContactsFolderUnlessOLFolderIsOne)
{
    core->SaveSetting("Sonstiges", "OLFolder", "0");
    book->suche_Name("Mey");
    ASSERT_EQ(list.rows.size(), 2);
    for (const QString& row : list.rows)
        EXPECT_TRUE(row.endsWith("\t0\t")) << qPrintable(row);
}

TEST_F(Contacts, RowsKeepTheContactsText)
{
    book->suche_Name("Mü");
    EXPECT_EQ(list.rows, QStringList({"Müller  Jörg\tBrauerei Schmid\t08161 1\t0160 2\t\tjoerg@schmid.example"
                                      "\tMüller\tO\tJörg\t0\t"}));
}

// The search text goes to the control as typed: a letter Windows-1252 has not
// is neither lost nor turned into another.
TEST_F(Contacts, SearchTextKeepsEveryLetter)
{
    QTemporaryDir folder;
    QByteArray cards;
    for (const char* last : {"Łukaszewski", "Lukasik", "Łoś", "Dvořák", "Dvorák", "Žáček", "Zacek", "Müller", "Muller"})
        cards += QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:") + last + ";Jan;;;\r\nEND:VCARD\r\n";
    writeFile(folder.path() + "/people.vcf", cards);
    writeFile(xdg.path() + "/Pultora/platform.ini", "[Contacts]\nFolder=" + folder.path().toUtf8() + "\n");
    const struct {
        const char16_t* typed;
        QStringList lastNames;   // sorted
    } cases[] = {
        {u"Łukasz", {"Łukaszewski"}},
        {u"Dvořák", {"Dvořák"}},
        {u"Žáček", {"Žáček"}},
        {u"Müller", {"Müller"}},
        {u"Ł", {"Łoś", "Łukaszewski"}},
    };
    for (const auto& c : cases) {
        list.rows.clear();
        book->suche_Name(QString::fromUtf16(c.typed));
        QStringList found;
        for (const QString& row : list.rows)
            found << row.section(u'\t', 6, 6);
        found.sort();
        EXPECT_EQ(found, c.lastNames) << QString::fromUtf16(c.typed).toStdString();
    }
}

// A contact whose names Windows-1252 cannot write is listed under them and
// opens from its row: the row's names reach the control unchanged.
TEST_F(Contacts, ContactWithNamesOutside1252IsListedAndOpensFromItsRow)
{
    QTemporaryDir folder;
    QTemporaryDir bin;
    writeFile(folder.path() + "/polska.vcf",
              "BEGIN:VCARD\r\nVERSION:3.0\r\nN:\xc5\xbb\xc3\xb3\xc5\x82w;\xc5\x81ukasz;;;\r\n"
              "ORG:Baltic Trade\r\nTEL;TYPE=WORK:058 1\r\nEND:VCARD\r\n");
    writeFile(xdg.path() + "/Pultora/platform.ini", "[Contacts]\nFolder=" + folder.path().toUtf8() + "\n");
    // The desktop's opener, replaced: it keeps a copy of the file it was asked to open.
    const QString opened = bin.path() + "/opened";
    writeFile(bin.path() + "/xdg-open", "#!/bin/sh\ncat \"$1\" > '" + opened.toUtf8() + ".part' && mv '"
                                           + opened.toUtf8() + ".part' '" + opened.toUtf8() + "'\n");
    QFile::setPermissions(bin.path() + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);

    book->suche_firma("Baltic");
    ASSERT_EQ(list.rows, QStringList({"Żółw Łukasz\tBaltic Trade\t058 1\t\t\t\tŻółw\tO\tŁukasz\t0\t"}));
    FakeWindow window(list);
    window.selected = list.rows[0];
    OwnPhoneBook own(*core, window);
    struct NoEditor : EntryEditor {
        void Show_Firma_Details(qint64) override { ADD_FAILURE() << "a contact row opened the entry editor"; }
    } editor;
    PhoneBookSearch search(*core, own, *book, window, editor);
    search.Show_Book_Details();
    for (int i = 0; i < 500 && !QFile::exists(opened); ++i)
        QTest::qWait(10);
    qputenv("PATH", path);
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the contact was not opened";
    EXPECT_EQ(file.readAll(), "BEGIN:VCARD\r\nVERSION:3.0\r\nN:\xc5\xbb\xc3\xb3\xc5\x82w;\xc5\x81ukasz;;;\r\n"
                              "ORG:Baltic Trade\r\nTEL;TYPE=WORK:058 1\r\nEND:VCARD\r\n");
}

// An address book of today: an organisation and a person in FN alone, a name
// N does not split, numbers without a type, some as tel: URIs. Each card is
// found by the beginning of its FN and shows its number as the office number;
// a card with a family name and a work number reads as it always did.
TEST_F(Contacts, CardsOfTodaysAddressBooksAreFoundUnderTheirFormattedName)
{
    writeFile(xdg.path() + "/Pultora/platform.ini", "[Contacts]\nFolder=" ADDRESSBOOK_FIXTURE_DIR "\n");
    const struct {
        bool byName;
        const char* text;
        QStringList rows;
    } cases[] = {
        {true, "Ho", {"Hofer  Lisa\t\t089 4711\t\t089 1234\t\tHofer\tO\tLisa\t0\t",
                      "Hotel zur Post  \t\t0891234567\t\t\t\tHotel zur Post\tO\t\t0\t"}},
        {true, "hotel z", {"Hotel zur Post  \t\t0891234567\t\t\t\tHotel zur Post\tO\t\t0\t"}},
        {true, "Post", {}},
        {true, "Acme", {"Acme Solar GmbH  \tAcme Solar GmbH\t+49-89-5550100\t\t\tinfo@acme-solar.example"
                        "\tAcme Solar GmbH\tO\t\t0\t"}},
        {false, "Acme", {"Acme Solar GmbH \tAcme Solar GmbH\t+49-89-5550100\t\t\tinfo@acme-solar.example"
                         "\tAcme Solar GmbH\tO\t\t0\t"}},
        {true, "I", {"Ines  \t\t+49-89-5550123\t+49-171-5550101\t\t\tInes\tO\t\t0\t"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        list.rows.clear();
        if (c.byName)
            book->suche_Name(c.text);
        else
            book->suche_firma(c.text);
        EXPECT_EQ(list.rows, c.rows);
    }
}

TEST_F(Contacts, WithoutTheControlOrTheFolderNothingIsFound)
{
    writeFile(xdg.path() + "/Pultora/platform.ini", "[Contacts]\nFolder=/nonexistent/contacts\n");
    book->suche_Name("Mey");
    EXPECT_TRUE(list.rows.isEmpty());
    book->OutlookContact1 = nullptr;
    writeFile(xdg.path() + "/Pultora/platform.ini", "[Contacts]\nFolder=" CONTACTS_FIXTURE_DIR "\n");
    book->suche_firma("Acme");
    book->Show_contact("Meyer", 0, "Hans");
    EXPECT_TRUE(list.rows.isEmpty());
}
