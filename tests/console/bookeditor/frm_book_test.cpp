// The entry editor on a fixture phone book: new, change, delete and copy as
// the operator does them, the marks of a changed entry, the questions at
// close and the window's place.
#include "console/bookeditor/BookEditorWindow.h"
#include "console/bookeditor/frm_book.h"
#include "console/phonebook/PhoneBookDatabase.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComRegistry.h"
#include "tests/console/phonebook/BookFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace pultora;
using namespace pultora::testing;

namespace {

// One row of the book as the editor numbers its fields, so texts[i] compares directly with
// Txt_Book(i). The key, field 10 in the editor, is left out.
struct Stored {
    QStringList texts;   // the ten text fields
    qint64 vip = 0;
};

// Drives the editor on a generated book and checks the result by reading the database directly,
// not by asking the editor. Keys start at 1 and generated entries at 0, so key 2 belongs to
// generated entry 1, with the name Berger 1 and the company Company 1.
class BookEditor : public BookFixture {
protected:
    ComRegistry registry{qEnvironmentVariable("PULTORA_BIN_DIR")};
    std::unique_ptr<frm_book> editor;

    // Replaces any earlier editor with a new one. A negative key leaves it empty; otherwise the
    // fields are filled without marking the entry as changed. The work area's width is in twips.
    void open(qint64 key = -1, double workAreaWidth = 19200)
    {
        editor = std::make_unique<frm_book>(*core, &registry, workAreaWidth);
        if (key >= 0) {
            // As the loading of an entry fills it.
            const EntryTexts e = fixture::GeneratedEntry(int(key - 1));
            for (int i = 0; i < 10; ++i)
                editor->setField(i, e[i]);
            editor->setVip(fixture::GeneratedVip(int(key - 1)));
            // Field 10 carries the key by which Save and Delete find the row; while it is empty
            // they only beep.
            editor->setField(10, QString::number(key));
        }
        editor->show();
    }
    void type(int field, const QString& keys) { QTest::keyClicks(editor->Txt_Book(field), keys); }
    // Latin-1 only: tests with letters beyond it compare the QString itself.
    QByteArray text(int field) const { return editor->Txt_Book(field)->text().toLatin1(); }
    // Buttons by number: 0 New, 1 Save, 2 Delete, 3 Copy, 4 Close.
    void click(int button) { editor->KuvButtonBook_Click(button); }

    // Reads the row through a connection of its own, so it sees what was really written; empty
    // when no row has the key.
    std::optional<Stored> stored(qint64 key)
    {
        PhoneBookDatabase db(bookPath());
        // The columns stand in the order of the editor's fields, not of their names: field 5 is
        // feld10, field 6 is Feld5, field 7 is Feld8 and field 8 is Feld7. A change to this order
        // breaks each comparison by field index.
        DbStatement st(db, "SELECT Feld0, Feld1, feld2, feld3, feld4, feld10, Feld5, Feld8, Feld7, feld12, VIP"
                           " FROM Firma WHERE Feld11 = ?");
        // Parameters count from 1, result columns from 0, which makes VIP column 10.
        st.bindInt64(1, key);
        if (!st.step())
            return std::nullopt;
        Stored s;
        for (int i = 0; i < 10; ++i)
            s.texts << st.string(i);
        s.vip = st.int64(10);
        return s;
    }
    // The default condition 1 is true for every row and counts the whole book.
    qint64 count(const char* where = "1")
    {
        PhoneBookDatabase db(bookPath());
        DbStatement st(db, QByteArray("SELECT COUNT(*) FROM Firma WHERE ").append(where).constData());
        st.step();
        return st.int64(0);
    }
    // Asks the control for its own Enabled property, not the Qt widget around it.
    bool newEnabled() const { return dispatch::value(editor->KuvButtonBook(0), "Enabled").toBool(); }
    // The yes/no prompts among the messages so far. They pile up over a test, so callers compare
    // counts or take the last one.
    QList<ScriptedPrompter::Prompt> questions() const
    {
        QList<ScriptedPrompter::Prompt> out;
        for (const auto& m : messages())
            if ((m.style & Msg::ButtonsMask) == Msg::YesNo)
                out << m;
        return out;
    }
};

TEST_F(BookEditor, NewEntryIsStoredOnceAndItsKeyStaysUnknownToTheEditor)
{
    makeBook(2);
    open(1);
    editor->setVip(true);
    // Through the real picture button.
    ASSERT_NE(editor->KuvButtonBook(0), nullptr);
    QTest::mouseClick(editor->KuvButtonBook(0), Qt::LeftButton);
    EXPECT_TRUE(editor->IsNew());
    EXPECT_FALSE(newEnabled());
    // Field 10 is included: New drops the key of the entry shown before, so the save cannot
    // overwrite entry 1.
    for (int i = 0; i <= 10; ++i)
        EXPECT_TRUE(editor->Txt_Book(i)->text().isEmpty()) << i;
    EXPECT_TRUE(editor->VIP_check()->isChecked()) << "New keeps the VIP box";
    type(0, "Zander");
    // The phone field keeps digits and points; the a and the hyphen are dropped as they are typed.
    type(6, "089.12a-3");
    EXPECT_EQ(text(6), "089.123");
    click(1);
    EXPECT_FALSE(editor->IsNew());
    EXPECT_FALSE(editor->Dirty());
    EXPECT_TRUE(newEnabled());
    ASSERT_EQ(count(), 3);
    const std::optional<Stored> s = stored(3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texts, (QStringList{"Zander", "", "", "", "", "", "089.123", "", "", ""}));
    EXPECT_EQ(s->vip, 1);
    // The new row has key 3 in the book, but the editor does not learn it, which decides what the
    // next two clicks can do.
    EXPECT_TRUE(text(10).isEmpty());

    // The entry just stored has no key in the editor: a second save only beeps.
    type(1, "Acme");
    click(1);
    EXPECT_EQ(prompter->beeps(), 1);
    EXPECT_EQ(stored(3)->texts[1], "");
    EXPECT_TRUE(messages().isEmpty());

    // So does Delete, which closes the editor all the same.
    prompter->answerMsg(Msg::Yes);
    click(2);
    EXPECT_EQ(prompter->beeps(), 2);
    EXPECT_TRUE(editor->isUnloaded());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(count(), 3);
}

TEST_F(BookEditor, NewAndSaveWithoutTypingStoresAnEmptyEntry)
{
    makeBook(1);
    open(1);
    click(0);
    // A new entry is stored even though nothing was typed; for an existing entry, Save without a
    // change writes nothing.
    click(1);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(stored(2)->texts, QStringList(10, QString()));
    EXPECT_EQ(stored(2)->vip, 1) << "entry 0 is a VIP and New kept the box";
}

TEST_F(BookEditor, ChangeWritesEveryFieldOfTheEntryByItsKey)
{
    makeBook(3);
    open(2);
    editor->Txt_Book(1)->clear();
    type(1, "Acme");
    // Clicked near the left edge, where the box itself is, because the widget can be wider than
    // the part that reacts.
    QTest::mouseClick(editor->VIP_check(), Qt::LeftButton, {}, QPoint(6, editor->VIP_check()->height() / 2));
    EXPECT_TRUE(editor->Dirty());
    click(1);
    EXPECT_FALSE(editor->Dirty());
    EntryTexts expected = fixture::GeneratedEntry(1);
    expected[1] = "Acme";
    EXPECT_EQ(stored(2)->texts, QStringList(expected.begin(), expected.end()));
    EXPECT_EQ(stored(2)->vip, 1);
    EXPECT_EQ(stored(1)->texts[1], "Company 0");
    EXPECT_EQ(stored(3)->texts[1], "Company 2");
    EXPECT_EQ(count(), 3);

    // Save without a change stores nothing.
    sql("UPDATE Firma SET Feld1 = 'elsewhere' WHERE Feld11 = 2");
    click(1);
    EXPECT_EQ(stored(2)->texts[1], "elsewhere");
}

TEST_F(BookEditor, ChangeOfAnEntryGoneMeanwhileIsReportedAndTheFlagsClear)
{
    makeBook(2);
    open(2);
    // The row goes while the editor still holds its key, so the save finds nothing to change.
    sql("DELETE FROM Firma WHERE Feld11 = 2");
    type(0, "x");
    click(1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "Error: Edit Database\r\nNo current record.");
    EXPECT_EQ(messages()[0].style, Msg::OkOnly);
    // The mark clears although nothing was stored, and the typed text stays in the field.
    EXPECT_FALSE(editor->Dirty());
    EXPECT_EQ(text(0), "Berger 1x");
    EXPECT_EQ(count(), 1);
}

TEST_F(BookEditor, DeleteAskedYesRemovesTheEntryAndClosesAskedNoKeepsEverything)
{
    makeBook(3);
    open(2);
    prompter->answerMsg(Msg::No);
    click(2);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(count(), 3);
    prompter->answerMsg(Msg::Yes);
    click(2);
    // Both clicks asked; index 1 is the question answered with yes.
    ASSERT_EQ(questions().size(), 2);
    EXPECT_EQ(questions()[1].text, "Delete this entry?");
    EXPECT_EQ(questions()[1].style, Msg::YesNo);
    EXPECT_FALSE(stored(2));
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(editor->isUnloaded());
    // After a deletion the closed editor is emptied too, VIP box included.
    EXPECT_TRUE(text(0).isEmpty());
    EXPECT_FALSE(editor->VIP_check()->isChecked());
}

TEST_F(BookEditor, CopyPutsTheFourLineAddressBlockOnTheClipboard)
{
    makeBook(0);
    open();
    type(0, "Anna Abel");
    type(4, "Berlin");
    click(3);
    // The lines are company, name, street, then postal code and town. Empty parts keep their
    // place: no company gives an empty first line, and the space before Berlin stays without a
    // postal code.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\r\nAnna Abel\r\n\r\n Berlin\r\n");
    open(1);
    click(3);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Company 0\r\nAbel 0\r\nStreet 0\r\n10000 Town\r\n");
}

TEST_F(BookEditor, KeysThatGiveACharacterMarkTheEntryChanged)
{
    // The mark depends on whether the key gives a character, not on whether the field changes: a
    // letter refused by the phone field still marks the entry, while Left and Delete do not. The
    // text member only labels a failure; the key is what gets pressed.
    struct Case {
        int field;
        Qt::Key key;
        QString text;
        bool dirty;
        QByteArray after;   // field 6 starts as "089"
    } cases[] = {
        {6, Qt::Key_5, "5", true, "0895"},
        {6, Qt::Key_Period, ".", true, "089."},
        {6, Qt::Key_A, "a", true, "089"},
        {6, Qt::Key_Space, " ", true, "089"},
        {6, Qt::Key_Plus, "+", true, "089"},
        {6, Qt::Key_Minus, "-", true, "089"},
        {6, Qt::Key_Backspace, "\b", true, "08"},
        {6, Qt::Key_Left, "", false, "089"},
        {6, Qt::Key_Delete, "", false, "089"},
        {0, Qt::Key_A, "a", true, "089a"},
        {0, Qt::Key_Return, "\r", true, "089"},
    };
    makeBook(0);
    for (const Case& c : cases) {
        // A new editor for each case, since a mark left by the case before would hide a missing
        // one.
        open();
        editor->setField(c.field, "089");
        editor->Txt_Book(c.field)->setFocus();
        QTest::keyClick(editor->Txt_Book(c.field), c.key);
        EXPECT_EQ(editor->Dirty(), c.dirty) << c.field << " " << c.text.toStdString();
        EXPECT_EQ(text(c.field), c.after) << c.field << " " << c.text.toStdString();
    }
    // A key on the VIP box marks the entry even when it does not change it.
    open();
    QTest::keyClick(editor->VIP_check(), Qt::Key_A);
    EXPECT_TRUE(editor->Dirty());
    EXPECT_FALSE(editor->VIP_check()->isChecked());
}

TEST_F(BookEditor, CloseAsksOnlyAfterChangesAndStoresOnYes)
{
    struct Case {
        bool isNew;
        int answer;
        qint64 entries;
        QByteArray name2;   // entry 2's name afterwards
    } cases[] = {
        {false, Msg::No, 2, "Berger 1"},
        {false, Msg::Yes, 2, "Berger 1z"},
        {true, Msg::No, 2, "Berger 1"},
        {true, Msg::Yes, 3, "Berger 1"},
    };
    for (const Case& c : cases) {
        // The book is made anew, so each case starts with keys 1 and 2 and an added entry makes
        // exactly 3.
        QFile::remove(bookPath());
        makeBook(2);
        open(2);
        if (c.isNew)
            click(0);
        type(0, "z");
        prompter->answerMsg(c.answer);
        // Questions from earlier cases are still in the list, so only the increase counts.
        const int asked = questions().size();
        click(4);
        EXPECT_EQ(questions().size(), asked + 1);
        EXPECT_EQ(questions().last().text, "Save the changes?");
        EXPECT_TRUE(editor->isUnloaded());
        EXPECT_EQ(count(), c.entries) << c.isNew << c.answer;
        // With a new entry the z belongs to the third row, so entry 2 keeps its name whatever the
        // answer.
        EXPECT_EQ(stored(2)->texts[0], c.name2) << c.isNew << c.answer;
    }
    // Without changes Close asks nothing.
    const int asked = questions().size();
    open(2);
    click(4);
    EXPECT_TRUE(editor->isUnloaded());
    EXPECT_EQ(questions().size(), asked);
}

TEST_F(BookEditor, CloseBoxDropsChangesWithoutAQuestion)
{
    makeBook(2);
    open(2);
    type(0, "z");
    // The window's own close, not button 4: this way out neither asks nor stores.
    editor->close();
    EXPECT_TRUE(editor->isUnloaded());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored(2)->texts[0], "Berger 1");
}

TEST_F(BookEditor, OpensAtTheStoredPlaceUnlessItsLeftEdgeIsBeyondTheWorkArea)
{
    makeBook(0);
    core->SaveSetting("Book", "Left", "3000");
    core->SaveSetting("Book", "Top", "99999");
    open(-1, 19200);
    // 3000 twips are 200 pixels and 99999 round to 6667. Only the left edge is held against the
    // work area, so the far too low top is taken as it is.
    EXPECT_EQ(editor->pos(), QPoint(200, 6667));
    editor->move(300, 150);
    editor->close();
    EXPECT_EQ(core->GetSetting("Book", "Left"), "4500");
    EXPECT_EQ(core->GetSetting("Book", "Top"), "2250");

    // One pixel, 15 twips, beyond the work area is enough to send the left edge back to 100 twips,
    // while the top keeps the 2250 just saved.
    core->SaveSetting("Book", "Left", "19215");
    open(-1, 19200);
    EXPECT_EQ(editor->x(), 7) << "100 twips";
    EXPECT_EQ(editor->y(), 150);

    // Every opening starts with both marks clear.
    click(0);
    type(0, "x");
    editor->close();
    open();
    EXPECT_FALSE(editor->Dirty());
    EXPECT_FALSE(editor->IsNew());
    EXPECT_TRUE(newEnabled());
}

// An imported entry longer than the editor's limits, loaded as the result
// list's entry is: only the phone number is changed.
TEST_F(BookEditor, TextsLoadedLongerThanTheLimitsAreWrittenBackWhole)
{
    makeBook(2);
    // Name and company have 70 characters against a limit of 50, the note 300 against 250 and the
    // mail address 72 against 50.
    const QString name = QString::fromUtf8("Łukasz ") + QString(63, u'n');
    const QString company = QString(70, u'c');
    const QString note = QString(300, u'o');
    const QString mail = QString(60, u'm') + "@example.org";
    sql("UPDATE Firma SET Feld0 = '" + name.toUtf8() + "', Feld1 = '" + company.toUtf8() + "', feld10 = '"
        + note.toUtf8() + "', feld12 = '" + mail.toUtf8() + "' WHERE Feld11 = 2");

    FakeWindow window(list);
    BookEditorWindow opener(*core, window, &registry);
    // Runs in place of the modal loop: the entry is loaded by then, and Show_Firma_Details returns
    // once this is done.
    opener.showModal = [&](frm_book& e) {
        EXPECT_EQ(e.Txt_Book(0)->text(), name);
        EXPECT_EQ(e.Txt_Book(1)->text(), company);
        EXPECT_EQ(e.Txt_Book(5)->text(), note);
        // Selected first so that the typed digits replace the old number instead of adding to it.
        e.Txt_Book(6)->selectAll();
        QTest::keyClicks(e.Txt_Book(6), "0301");
        // Save writes the whole row, so a text cut on loading would be lost here although only the
        // number was touched.
        e.KuvButtonBook_Click(1);
        e.close();
    };
    opener.Show_Firma_Details(2);

    EntryTexts expected = fixture::GeneratedEntry(1);
    expected[0] = name;
    expected[1] = company;
    expected[5] = note;
    expected[6] = "0301";
    expected[9] = mail;
    EXPECT_EQ(stored(2)->texts, QStringList(expected.begin(), expected.end()));
    const EntryTexts other = fixture::GeneratedEntry(0);
    EXPECT_EQ(stored(1)->texts, QStringList(other.begin(), other.end())) << "no other entry is written";
}

// What the operator types is stored as typed, whatever its letters.
TEST_F(BookEditor, TypedTextsAreStoredAsTyped)
{
    makeBook(1);
    const struct {
        int field;
        const char* typed;   // UTF-8 here
    } cases[] = {
        {0, "Łukasz Żółw"}, {1, "Dvořák & Žáček s.r.o."}, {2, "ulica Łąkowa 7"},
        {4, "Łódź"},        {5, "Grüße – 日本語"},         {9, "jan@łódź.example"},
    };
    open(1);
    for (const auto& c : cases) {
        QLineEdit* t = editor->Txt_Book(c.field);
        t->clear();
        // Each character as the key that gives it (the test library knows ASCII keys only).
        for (QChar ch : QString::fromUtf8(c.typed)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(t, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(t, &release);
        }
    }
    // One save for all six fields, so they also must not disturb each other.
    click(1);
    const std::optional<Stored> s = stored(1);
    ASSERT_TRUE(s);
    for (const auto& c : cases)
        EXPECT_EQ(s->texts[c.field], QString::fromUtf8(c.typed)) << c.field;
}

// What typing does to a field: a text over its limit cannot grow, also after
// a few characters were removed; below the limit it grows up to the limit.
TEST_F(BookEditor, TheLimitsHoldForTypingOnly)
{
    // The limit is 50 characters, or 250 for field 5. In the third case 70 less 25 leaves 45, so 5
    // of the 9 typed characters fit. In the last, 51 less 1 is exactly 50, and the x is refused.
    makeBook(1);
    const struct {
        int field;
        int loaded;          // characters loaded
        int removed;         // Backspace presses before typing
        const char* typed;
        int after;           // characters in the field then
    } cases[] = {
        {0, 70, 0, "xy", 70},
        {0, 70, 5, "xy", 65},
        {0, 70, 25, "xyzxyzxyz", 50},
        {0, 48, 0, "xyzxyz", 50},
        {5, 300, 0, "x", 300},
        {5, 249, 0, "xyz", 250},
        {9, 51, 1, "x", 50},
    };
    for (const auto& c : cases) {
        open(1);
        editor->setField(c.field, QString(c.loaded, u'a'));
        QLineEdit* t = editor->Txt_Book(c.field);
        ASSERT_EQ(t->text().size(), c.loaded) << c.field << " " << c.loaded;
        t->setFocus();
        // The cursor goes to the end with nothing selected; otherwise the first key could replace
        // the whole text.
        t->end(false);
        for (int i = 0; i < c.removed; ++i)
            QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClicks(t, c.typed);
        EXPECT_EQ(t->text().size(), c.after) << c.field << " " << c.loaded << " " << c.removed;
        // New empties the field and brings the limit back.
        click(0);
        // Ten more than the limit, to show that New also ends the allowance for the long text
        // loaded before.
        QTest::keyClicks(t, QString(c.field == 5 ? 260 : 60, u'z'));
        EXPECT_EQ(t->text().size(), c.field == 5 ? 250 : 50) << c.field;
        // Closed as by the close box, so the typed text raises no question.
        editor->close();
    }
}

} // namespace
