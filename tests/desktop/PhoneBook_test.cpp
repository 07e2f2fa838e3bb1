// The phone book on a desktop with a window manager: the entry editor,
// opened from the result list's menu, comes back where the operator left it;
// the desktop's contacts are found and dialled from the result list.
#include "tests/desktop/DesktopConsole.h"

#include <QFile>

namespace desktop {
namespace {

class PhoneBookDesk : public DesktopConsole {
protected:
    // Entries "Abel 0" to "Abel <n-1>" in the program folder's phone book.
    bool fillBook(int n)
    {
        const QString sql = QStringLiteral(
            "WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
            "INSERT INTO Firma (Feld0, Feld1, Feld5) SELECT 'Abel ' || i, 'Company ' || i, '089' || i FROM c;")
                                .arg(n - 1);
        return x.run(QStringLiteral("sqlite3"), {dir.filePath("bin/vf.adb"), sql});
    }

    // Chooses the entry item of a result row's menu (the fourth, after the
    // mobile, home and e-mail items); the editor's window, 0 when it did not come.
    quint64 openEditor(quint64 main)
    {
        quint64 editor = 0;
        choosePhoneBookItem(main, 4, [&] { return (editor = x.findWindow(QStringLiteral("^Phone book$"), 0)) != 0; });
        return editor;
    }

    // Closes the editor by its title bar's close box or by its Close button,
    // and waits until the window manager has unmapped it. When the button's
    // click did not land (the window was not yet ready to take it), the close
    // box ends the round: either way the editor saves its place.
    bool closeEditor(quint64 editor, bool byCloseBox)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!x.activate(editor))
                return false;
            if (byCloseBox || attempt > 0) {
                x.type({QStringLiteral("alt+F4")});
            } else {
                // Its Close button, the last of the row at the top.
                x.xdotool({"mousemove", "--window", QString::number(editor), "460", "12"});
                x.xdotool({"click", "1"});
            }
            if (waitFor([&] { return x.wmState(editor).isEmpty(); }, 20000))
                return true;
        }
        return false;
    }
};

TEST_F(PhoneBookDesk, EditorOpensWhereItWasClosedOverFiveOpenings)
{
    writeSettings();
    ASSERT_TRUE(fillBook(40));
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        const quint64 editor = openEditor(main);
        ASSERT_NE(editor, 0u);
        if (round > 1) {
            // Where the previous round left it.
            const QPoint left(90 + 40 * (round - 1), 60 + 25 * (round - 1));
            EXPECT_TRUE(waitFor([&] { return x.frame(editor).topLeft() == left; }))
                << x.frame(editor).x() << "," << x.frame(editor).y();
        }
        const QPoint to(90 + 40 * round, 60 + 25 * round);
        ASSERT_TRUE(
            x.xdotool({"windowmove", QString::number(editor), QString::number(to.x()), QString::number(to.y())}));
        ASSERT_TRUE(waitFor([&] { return x.frame(editor).topLeft() == to; }));
        // Odd rounds through the window manager's close box, even rounds by the Close button.
        ASSERT_TRUE(closeEditor(editor, round % 2 == 1));
        EXPECT_EQ(setting("Book", "Left"), QByteArray::number(to.x() * 15));
        EXPECT_EQ(setting("Book", "Top"), QByteArray::number(to.y() * 15));
    }
    ASSERT_TRUE(closeConsole(main));
}

// Names Windows-1252 cannot write, shown in the result list and the editor,
// come back from a change the operator types and saves exactly as they were.
TEST_F(PhoneBookDesk, EntryWithNamesOutsideWindows1252SurvivesAChangeTypedAndSaved)
{
    writeSettings();
    ASSERT_TRUE(fillBook(40));
    const QString book = dir.filePath("bin/vf.adb");
    // Entry k is named "Łukasz Żółw k" and its office number is 089 followed by k - 1.
    const QString named = QStringLiteral(u"Feld0 = 'Łukasz Żółw ' || Feld11, Feld1 = 'Gdańsk'");
    ASSERT_TRUE(x.run(QStringLiteral("sqlite3"), {book, "UPDATE Firma SET " + named + ";"}));
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 editor = openEditor(main);
    ASSERT_NE(editor, 0u);
    // The name field has the focus; the office number is the seventh field.
    ASSERT_TRUE(x.activate(editor));
    x.type({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "End", "2"});
    // Save, the second button of the row at the top.
    x.xdotool({"mousemove", "--window", QString::number(editor), "154", "12"});
    x.xdotool({"click", "1"});
    QByteArray changed;
    const QStringList saved = {book, QStringLiteral("SELECT Feld11 FROM Firma WHERE Feld5 = '089' || (Feld11 - 1) || '2';")};
    EXPECT_TRUE(waitFor([&] { return x.run(QStringLiteral("sqlite3"), saved, &changed) && !changed.isEmpty(); }));
    ASSERT_TRUE(closeEditor(editor, true));
    // Every name and company as it was stored, the saved entry's too.
    QByteArray count;
    const QString unchanged = QString(named).replace(QStringLiteral(", "), QStringLiteral(" AND "));
    ASSERT_TRUE(x.run(QStringLiteral("sqlite3"), {book, "SELECT COUNT(*) FROM Firma WHERE " + unchanged + ";"}, &count));
    EXPECT_EQ(count.trimmed(), "40");
    ASSERT_TRUE(closeConsole(main));
}

// Contacts as today's address books write them (FN alone, an organisation, a
// number without a type, a tel: URI), searched by name as the operator does:
// Ctrl+F3, the beginning of the name, Return; a double click on the row found
// dials its number.
TEST_F(PhoneBookDesk, ContactWithoutFamilyNameOrTypedNumberIsFoundAndDialled)
{
    writeSettings("UsedPhoneBook=0\r\n");
    QFile platform(dir.filePath("home/.config/Pultora/platform.ini"));
    ASSERT_TRUE(platform.open(QIODevice::WriteOnly));
    platform.write("[Contacts]\nFolder=" ADDRESSBOOK_FIXTURE_DIR "\n");
    platform.close();
    // Munich: a number in the plus form is dialled as from there.
    QFile location(dir.filePath("home/.config/Pultora/telephony.ini"));
    ASSERT_TRUE(location.open(QIODevice::WriteOnly));
    location.write("[Locations]\r\nCurrentID=1\r\n[Location1]\r\nCountry=49\r\nAreaCode=89\r\n"
                   "OutsideAccess=0\r\nLongDistanceAccess=0\r\n");
    location.close();
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const struct {
        const char* typed;
        QByteArray dialled;
    } cases[] = {
        {"hotel", "0891234567"},      // FN alone, TEL:0891234567
        {"Acme", "0895550100"},       // KIND:org, TEL;VALUE=uri:tel:+49-89-5550100
        {"ines", "0895550123"},       // N:;Ines;;; and a voice number tel:+49-89-5550123;ext=7
    };
    // The first row of the result list, just below its header, in the main
    // window as large as it starts.
    const QPoint firstRow(60, 338);
    const auto firstRowPixels = [&] {
        const QRect window = x.client(main);
        return x.screenshot().copy(QRect(window.left(), window.top() + firstRow.y() - 6, window.width(), 13));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QImage before = firstRowPixels();
        ASSERT_TRUE(x.activate(main));
        ASSERT_TRUE(x.type({"ctrl+F3"}));
        ASSERT_TRUE(waitFor([&] {
            const quint64 w = x.focusWindow();
            return w != 0 && w != main;
        })) << "no question";
        ASSERT_TRUE(x.xdotool({"type", QString::fromLatin1(c.typed)}));
        ASSERT_TRUE(x.type({"Return"}));
        ASSERT_TRUE(waitFor([&] { return x.isActive(main); }));
        // A busy console fills the list after its window is active again: a
        // click before that dials what the list held before the search.
        ASSERT_TRUE(waitFor([&] { return firstRowPixels() != before; })) << "the list did not change";
        const int dialledBefore = int(sim->exchange.dialled.size());
        ASSERT_TRUE(x.xdotool({"mousemove", "--window", QString::number(main), QString::number(firstRow.x()),
                               QString::number(firstRow.y())}));
        ASSERT_TRUE(x.xdotool({"click", "--repeat", "2", "1"}));
        ASSERT_TRUE(waitFor([&] { return sim->exchange.dialled.size() > dialledBefore; })) << "nothing dialled";
        EXPECT_EQ(sim->exchange.dialled.mid(dialledBefore), QList<QByteArray>{c.dialled});
    }
    ASSERT_TRUE(closeConsole(main));
}

} // namespace
} // namespace desktop
