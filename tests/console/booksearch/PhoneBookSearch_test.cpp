// The search over the phone book in use and the entry behind a result row,
// with the contacts and the directory replaced by recording fakes.
#include "console/bookeditor/BookEditorWindow.h"
#include "console/bookeditor/frm_book.h"
#include "console/booksearch/PhoneBookSearch.h"
#include "console/booksearch/SearchWindow.h"
#include "console/phonebook/ContactPhoneBook.h"
#include "console/phonebook/OwnPhoneBook.h"
#include "tests/console/phonebook/BookFixture.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace pultora;
using namespace pultora::testing;

namespace {

// The tests drive PhoneBookSearch against a generated Firma table, while FakeBooks writes down
// each call meant for the contacts or the directory as one line of text. Search::SetUp joins the
// own phone book, the editor and the search to one core and one window. A test then sets
// UsedPhoneBook, queues an answer at the prompter, runs Suche_Telefonbuch or Show_Book_Details,
// and compares the recorded calls, window events, list rows and editor fields. The editor never
// waits for a user: its modal step is a function that notes the fields and then runs onEditor.
struct FakeBooks : ContactPhoneBook, LdapPhoneBook {
    QStringList calls;
    void suche_Name(const QString& t) override { calls << "suche_Name " + t; }
    void suche_firma(const QString& t) override { calls << "suche_firma " + t; }
    void Show_contact(const QString& last, int folder, const QString& first) override
    {
        calls << "Show_contact " + last + "|" + QString::number(folder) + "|" + first;
    }
    void suche_Ldap(const QString& t, int mode) override { calls << "suche_Ldap " + t + " " + QString::number(mode); }
};

class Search : public BookFixture {
protected:
    FakeWindow window{list};
    FakeBooks books;
    std::unique_ptr<OwnPhoneBook> own;
    std::unique_ptr<BookEditorWindow> editor;
    // Declared after the objects it is built from, so it is destroyed before them.
    std::unique_ptr<PhoneBookSearch> search;
    QList<QStringList> editorFields;   // the fields and VIP box each opening showed

    void SetUp() override
    {
        BookFixture::SetUp();
        own = std::make_unique<OwnPhoneBook>(*core, window);
        editor = std::make_unique<BookEditorWindow>(*core, window, nullptr);
        search = std::make_unique<PhoneBookSearch>(*core, *own, books, window, *editor);
        // The directory is attached after construction, unlike the contacts. Both point at the
        // same fake, so a call to the wrong book shows up in the same list as the right one.
        search->ldap = &books;
        // Reads the fields before onEditor can change them, so editorFields holds what the editor
        // showed on opening: texts 0 to 10 at the same indexes, the VIP box at index 11.
        editor->showModal = [this](frm_book& e) {
            QStringList shown;
            for (int i = 0; i <= 10; ++i)
                shown << e.Txt_Book(i)->text();
            shown << (e.VIP_check()->isChecked() ? "VIP" : "-");
            editorFields << shown;
            // Only tests that act in the editor set onEditor; calling an empty std::function would
            // throw.
            if (onEditor)
                onEditor(e);
        };
    }
    // Acts as the user while the editor is open. The lambda in SetUp looks it up at each opening,
    // so a test may set it at any time before that.
    std::function<void(frm_book&)> onEditor;
};

TEST_F(Search, DispatchesByThePhoneBookInUse)
{
    // One search each: the setting, the mode, the calls the fakes must see, the rows the own book
    // lists, and the last window event. Mode 0 searches by name, mode 1 by company. Type 7 belongs
    // to no book, so nothing is called or listed, yet the pointer still returns to normal.
    struct Case {
        const char* used;   // nullptr: key absent
        int mode;
        QStringList calls;
        int rows;
        QByteArray lastEvent;
    } cases[] = {
        {nullptr, 0, {}, 2, "normal"},
        {"3", 1, {}, 1, "normal"},
        {"0", 0, {"suche_Name Abe"}, 0, "normal"},
        {"0", 1, {"suche_firma Abe"}, 0, "normal"},
        {"2", 0, {"suche_Ldap Abe 0"}, 0, "busy"},   // the directory search puts the pointer back
        {"2", 1, {"suche_Ldap Abe 1"}, 0, "busy"},
        {"7", 0, {}, 0, "normal"},
    };
    makeBook(40);
    // Gives mode 1 its single match: "Abe" finds this company, while mode 0 finds two names.
    sql("UPDATE Firma SET Feld1 = 'Abendrot' WHERE Feld11 = 5");
    for (const Case& c : cases) {
        // The case without the key has to come first, because nothing removes the setting once a
        // later case has saved it.
        if (c.used)
            core->SaveSetting("Sonstiges", "UsedPhoneBook", c.used);
        books.calls.clear();
        window.events.clear();
        // A stale row: the cases that expect 0 rows would count 1 if the search did not clear the
        // list.
        list.rows << "left over";
        prompter->answerInput("Abe");
        search->Suche_Telefonbuch(c.mode);
        const QByteArray name = QByteArray(c.used ? c.used : "absent") + " mode " + QByteArray::number(c.mode);
        EXPECT_EQ(books.calls, c.calls) << name.constData();
        EXPECT_EQ(list.rows.size(), c.rows) << name.constData();
        EXPECT_EQ(window.events.first(), "clear") << name.constData();
        EXPECT_EQ(window.events.mid(1, 2), (QByteArrayList{"shown", "busy"})) << name.constData();
        EXPECT_EQ(window.events.last(), c.lastEvent) << name.constData();
        // Without the setting the type is 3, the own phone book.
        EXPECT_EQ(own->PhoneBookType(), c.used ? QByteArray(c.used).toInt() : 3);
    }
    // The first two cases ran mode 0 and then mode 1, so prompt 0 asks for the name and prompt 1
    // for the company.
    const auto& ask = prompter->prompts.first().input;
    EXPECT_EQ(ask.prompt, "Name?");
    EXPECT_EQ(ask.title, "Pultora 2.0");
    EXPECT_EQ(ask.left, 2300);
    EXPECT_EQ(ask.top, 1100);
    EXPECT_EQ(ask.caption1, "OK");
    EXPECT_EQ(ask.caption2, "Cancel");
    EXPECT_EQ(prompter->prompts.at(1).input.prompt, "Company?");
    EXPECT_EQ(list.busyDepth, 0);
    EXPECT_TRUE(messages().isEmpty());
}

// The typed text reaches each phone book with every letter: a letter that
// Windows-1252 has not must neither vanish nor become a wildcard.
TEST_F(Search, EveryBookGetsTheSearchTextAsTyped)
{
    // An empty table, so only the names inserted below can match.
    makeBook(0);
    // Most names have a lookalike without the accent, such as Müller and Muller, so a letter
    // folded to its plain form would bring a wrong row.
    for (const char* name : {"Łukasz Nowak", "Lukasz Lis", "Łoś", "Dvořák Antonín", "Dvorák plain", "Žáček Jan",
                             "Zacek", "Müller", "Muller", "Meyer"})
        sql(QByteArray("INSERT INTO Firma (Feld0) VALUES ('") + name + "')");
    // "Dvořák p" must find nothing: with ř read as r or as a wildcard it would match "Dvorák
    // plain". Likewise "Ł" finds two names; dropped or taken as a wildcard it would bring all ten.
    const struct {
        const char16_t* typed;
        QStringList own;   // sorted
    } cases[] = {
        {u"Łukasz", {"Łukasz Nowak"}},
        {u"Dvořák", {"Dvořák Antonín"}},
        {u"Dvořák p", {}},
        {u"Žáček", {"Žáček Jan"}},
        {u"Müller", {"Müller"}},
        {u"Ł", {"Łoś", "Łukasz Nowak"}},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        for (const char* used : {"3", "0", "2"}) {
            core->SaveSetting("Sonstiges", "UsedPhoneBook", used);
            books.calls.clear();
            prompter->answerInputText(typed);
            search->Suche_Telefonbuch(0);
            if (QByteArray(used) == "0")
                EXPECT_EQ(books.calls, QStringList{"suche_Name " + typed});
            else if (QByteArray(used) == "2")
                EXPECT_EQ(books.calls, QStringList{"suche_Ldap " + typed + " 0"});
        }
        QStringList names;
        // The passes for types 0 and 2 cleared the list again, so the own book's last query is
        // repeated to get its rows back.
        own->dao_Suche_intern_Book(own->Book_LastSql());
        for (const QString& r : list.rows)
            names << r.left(r.indexOf(u'\t'));
        // Sorted like the expected names, so the order of the list itself is not tested here.
        names.sort();
        EXPECT_EQ(names, c.own) << typed.toStdString();
    }
}

TEST_F(Search, LotusNotesAnswersWithAnErrorForBothModes)
{
    core->SaveSetting("Sonstiges", "UsedPhoneBook", "1");
    for (int mode : {0, 1}) {
        prompter->answerInput("x");
        search->Suche_Telefonbuch(mode);
    }
    // One message for each mode.
    ASSERT_EQ(messages().size(), 2);
    for (const auto& m : messages()) {
        EXPECT_EQ(m.text, "Error: Lotus Notes not found");
        EXPECT_EQ(m.style, Msg::OkOnly | Msg::Critical);
    }
    EXPECT_TRUE(list.rows.isEmpty());
    // The error path must also put the pointer back.
    EXPECT_EQ(window.events.last(), "normal");
}

TEST_F(Search, CancelledQuestionLeavesTheListEmptyAndTheStatusListShown)
{
    makeBook(3);
    list.rows << "left over";
    // No answer is queued, so the question counts as cancelled.
    search->Suche_Telefonbuch(0);
    EXPECT_TRUE(list.rows.isEmpty());
    // "clear" alone shows that the list is emptied before the question, while "shown" and "busy"
    // come only after an answer.
    EXPECT_EQ(window.events, QByteArrayList{"clear"});
    EXPECT_TRUE(books.calls.isEmpty());
}

TEST_F(Search, OwnRowOpensItsEntryAndTheLastSearchRunsAgainAfterwards)
{
    makeBook(3);
    prompter->answerInput("Berger");
    search->Suche_Telefonbuch(0);
    ASSERT_EQ(list.rows.size(), 1);
    // The selection is the whole row text, from which the entry's key is taken.
    window.selected = list.rows[0];
    onEditor = [](frm_book& e) {
        e.Txt_Book(0)->setText("Berger renamed");
        e.KuvButtonBook_Click(0);   // New
        e.Txt_Book(0)->setText("Berger new");
        e.KuvButtonBook_Click(1);   // Save
        e.close();
    };
    search->Show_Book_Details();
    ASSERT_EQ(editorFields.size(), 1);
    // Generated entries count from 0 but keys from 1, so entry 1 carries key "2"; "-" is the clear
    // VIP box.
    const EntryTexts e = fixture::GeneratedEntry(1);
    const QStringList expected = QStringList(e.begin(), e.end()) + QStringList{"2", "-"};
    EXPECT_EQ(editorFields[0], expected);
    // The list shows the book as it is now, the new entry included.
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_TRUE(list.rows[1].startsWith("Berger new\t"));
    // Opening and saving entries must not replace the remembered search, or the list would be
    // refilled with something else.
    EXPECT_EQ(own->Book_LastSql(), BookQuery::byName("Berger"));
}

TEST_F(Search, EntryDetailsOfEachOrigin)
{
    makeBook(3);
    // What follows the six visible columns decides. "O" at index 7 marks a contact, with last
    // name, first name and folder around it: Meier, Jo, 2. "I" marks an own entry with its key, 1,
    // at index 6. A directory row has neither, so nothing opens.
    struct Case {
        QString row;
        QStringList calls;
        int editors;
    } cases[] = {
        {"Meier  Jo\tAcme\t1\t2\t3\tm@x\tMeier\tO\tJo\t2\t", {"Show_contact Meier|2|Jo"}, 0},
        {"Meier Jo\tAcme\t1\t2\t3\tm@x\t", {}, 0},   // a directory row
        {"", {}, 0},                                 // no selection
        {"Abel 0\t\t\t\t\t\t1\tI\t", {}, 1},
    };
    for (const Case& c : cases) {
        books.calls.clear();
        editorFields.clear();
        window.selected = c.row;
        search->Show_Book_Details();
        EXPECT_EQ(books.calls, c.calls) << qPrintable(c.row);
        EXPECT_EQ(editorFields.size(), c.editors) << qPrintable(c.row);
    }
    // The fields are cleared at the start of each pass, so those of the last case are still here;
    // the own row must stay last.
    EXPECT_EQ(editorFields[0][0], "Abel 0");
    EXPECT_EQ(editorFields[0][11], "VIP");
    // No search ran yet: nothing is listed again.
    EXPECT_TRUE(list.rows.isEmpty());
}

TEST_F(Search, EditorWithoutAKeyShowsTheFirstNamedEntryAndAnUnknownKeyNothing)
{
    makeBook(3);
    // Entry 1 loses its name and drops out; "aaron" must then come before "Berger", which holds
    // only if the order ignores case.
    sql("UPDATE Firma SET Feld0 = NULL WHERE Feld11 = 1;"
        "UPDATE Firma SET Feld0 = 'aaron', feld12 = NULL WHERE Feld11 = 3");
    search->Show_Firma_Details(-1);
    search->Show_Firma_Details(99);
    ASSERT_EQ(editorFields.size(), 2);
    EXPECT_EQ(editorFields[0][0], "aaron");
    EXPECT_EQ(editorFields[0][9], "");
    EXPECT_EQ(editorFields[0][10], "3");
    // Key 99 still opens the editor, with eleven empty texts and the VIP box clear.
    const QStringList empty = QStringList(11, QString()) + QStringList{"-"};
    EXPECT_EQ(editorFields[1], empty);
}

TEST_F(Search, MissingBookOpensAnEmptyEditorWithoutAMessage)
{
    // makeBook was not called, so there is no book to read; the editor opens all the same.
    search->Show_Firma_Details(1);
    ASSERT_EQ(editorFields.size(), 1);
    EXPECT_EQ(editorFields[0][10], "");
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
