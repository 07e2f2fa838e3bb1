// Texts with letters Windows-1252 has not, in the menus of the real console
// and in what their items start: the phone book's mail and calendar items, the
// support mail to an address typed in the settings dialog, and a message text
// the telephone system could not take, refused when the dialog is saved.
#include "tests/desktop/DesktopConsole.h"
#include "tests/desktop/KeyboardMap.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace desktop {
namespace {

class MenuTexts : public DesktopConsole {
protected:
    void SetUp() override
    {
        DesktopConsole::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // ł, ř and á, which the tests type, as keys of the desktop's keyboard.
        ASSERT_TRUE(MapKeysyms(x.display(), {0x1b3, 0x1f8, 0xe1}));
        // The mail program and xdg-open write down what they were given, one argument a line.
        for (const char* name : {"xdg-email", "xdg-open"}) {
            const QByteArray record = dir.filePath(QLatin1String(name) + ".txt").toUtf8();
            standIn(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + ".part' && mv '" + record + ".part' '" +
                              record + "'\n");
        }
    }

    // What the program was given, as UTF-8; empty when it did not start.
    QByteArray given(const char* program) const
    {
        QFile f(dir.filePath(QLatin1String(program) + ".txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void saveShot(const char* name)
    {
        const QImage shot = x.screenshot();
        const QString keep = qEnvironmentVariable("PULTORA_SCREENSHOTS");
        if (!keep.isEmpty() && !shot.isNull())
            shot.save(QDir(keep).filePath(name));
    }


    quint64 openSettings(quint64 main)
    {
        if (!x.activate(main) || !x.type({"ctrl+F12"}))
            return 0;
        const quint64 dialog = x.findWindow(QStringLiteral("^Settings$"));
        return dialog && x.activate(dialog) ? dialog : 0;
    }

    // A click at a place of the dialog given in twips.
    bool clickAt(quint64 window, int xTwips, int yTwips)
    {
        const QString id = QString::number(window);
        return x.xdotool({"mousemove", "--window", id, QString::number(xTwips / 15), QString::number(yTwips / 15)}) &&
               x.xdotool({"click", "1"});
    }
    // The dialog's OK button (5670, 6515 twips, 1275 x 405).
    bool clickOk(quint64 dialog) { return clickAt(dialog, 5670 + 600, 6515 + 200); }
};

TEST_F(MenuTexts, ThePhoneBookMenuMailsAndLooksUpTheAddressAsStored)
{
    writeSettings();
    const QString address = QStringLiteral(u"dvořák@example.cz");
    const QString sql = QStringLiteral(
        "WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < 39) "
        "INSERT INTO Firma (Feld0, Feld1, Feld5, Feld12) SELECT 'Dvořák ' || i, 'Firma ' || i, '089' || i, '%1' FROM c;")
                            .arg(address);
    ASSERT_TRUE(x.run(QStringLiteral("sqlite3"), {dir.filePath("bin/vf.adb"), sql}));
    // The colleague's card, in the contact folders the platform file names.
    QDir(dir.path()).mkpath("contacts");
    QFile platform(dir.filePath("home/.config/Pultora/platform.ini"));
    ASSERT_TRUE(platform.open(QIODevice::WriteOnly));
    platform.write("[Contacts]\nFolder=" + dir.filePath("contacts").toUtf8() + "\n");
    platform.close();
    QFile card(dir.filePath("contacts/Dvorak.vcf"));
    ASSERT_TRUE(card.open(QIODevice::WriteOnly));
    card.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dvořák;Antonín;;;\r\nFN:Antonín Dvořák\r\nEMAIL:" + address.toUtf8() +
               "\r\nCALURI:https://cal.example.cz/dvorak\r\nEND:VCARD\r\n");
    card.close();
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);

    // The e-mail item, the third: the mail program gets the address as stored.
    ASSERT_TRUE(choosePhoneBookItem(main, 3, [&] { return !given("xdg-email").isEmpty(); },
                                    [&] { saveShot("menu-texts-phonebook-menu.png"); }))
        << "no mail";
    EXPECT_EQ(given("xdg-email"), "--utf8\n" + address.toUtf8() + "\n");

    // The calendar item, the fifth: the card is found by that address and its calendar opened.
    ASSERT_TRUE(choosePhoneBookItem(main, 5, [&] { return !given("xdg-open").isEmpty() || messageBox(main) != 0; }))
        << "neither a calendar nor a message";
    EXPECT_EQ(given("xdg-open"), "https://cal.example.cz/dvorak\n");
    EXPECT_EQ(messageBox(main), 0u) << "a message came";
    ASSERT_TRUE(closeConsole(main));
}

TEST_F(MenuTexts, TheSupportMailGoesToTheAddressTypedInTheSettingsDialog)
{
    writeSettings("ShowToolbar=1\r\n[ToolBar]\r\nLeft=1500\r\nTop=1500\r\n");
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 dialog = openSettings(main);
    ASSERT_NE(dialog, 0u);
    // The page "Other", the fifth; its support address field (page at 90, 1050;
    // the field at 120, 4215 on it).
    ASSERT_TRUE(x.type({"Right", "Right", "Right", "Right"}));
    ASSERT_TRUE(clickAt(dialog, 90 + 120 + 900, 1050 + 4215 + 150));
    ASSERT_TRUE(x.type({"ctrl+a", "lstroke", "u", "k", "a", "s", "z", "at", "f", "i", "r", "m", "a", "period", "p",
                        "l"}));
    ASSERT_TRUE(clickOk(dialog));
    ASSERT_TRUE(waitFor([&] { return x.wmState(dialog).isEmpty(); })) << "the dialog stayed open";

    // The toolbar's service menu, the fifth button (2100, 6300 twips), its second item.
    const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
    ASSERT_NE(toolbar, 0u);
    const QRect c = x.client(toolbar);
    ASSERT_TRUE(c.isValid());
    ASSERT_TRUE(x.instantClick(c.topLeft() + QPoint(2100 / 15 + 9, 6300 / 15 + 9)));
    ASSERT_TRUE(x.waitForMenu());
    ASSERT_TRUE(x.type({"Down", "Down", "Return"}));
    ASSERT_TRUE(waitFor([&] { return !given("xdg-email").isEmpty(); })) << "no mail";
    EXPECT_TRUE(given("xdg-email").endsWith("\nłukasz@firma.pl\n")) << given("xdg-email").constData();
    ASSERT_TRUE(closeConsole(main));
}

TEST_F(MenuTexts, AMessageTextTheTelephoneSystemCannotTakeIsRefusedAtOk)
{
    writeSettings("[Setup]\r\nMsgTxt1=Lunch\r\n");
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 dialog = openSettings(main);
    ASSERT_NE(dialog, 0u);
    // The colour and message page, the third; its second message field (page at
    // 90, 1050; the frame at 120, 2220 on it; the field at 120, 730 in the frame).
    ASSERT_TRUE(x.type({"Right", "Right"}));
    ASSERT_TRUE(clickAt(dialog, 90 + 120 + 120 + 900, 1050 + 2220 + 730 + 150));
    ASSERT_TRUE(x.type({"ctrl+a", "D", "v", "o", "rcaron", "aacute", "k"}));
    ASSERT_TRUE(clickOk(dialog));
    quint64 box = 0;
    ASSERT_TRUE(waitFor([&] { return (box = messageBox(main)) != 0; })) << "no message";
    saveShot("menu-texts-message-text-refused.png");
    ASSERT_TRUE(x.activate(box));
    ASSERT_TRUE(x.type({"Return"}));
    ASSERT_TRUE(waitFor([&] { return x.wmState(box).isEmpty(); }));
    // Nothing was saved and the dialog is still open, for the text to be mended.
    EXPECT_FALSE(x.wmState(dialog).isEmpty());
    ASSERT_TRUE(x.activate(dialog));
    ASSERT_TRUE(x.type({"Escape"}));
    ASSERT_TRUE(waitFor([&] { return x.wmState(dialog).isEmpty(); }));
    EXPECT_EQ(setting("Setup", "MsgTxt1"), "Lunch");
    EXPECT_FALSE(settings().contains("MsgTxt2")) << settings().constData();
    ASSERT_TRUE(closeConsole(main));
}

} // namespace
} // namespace desktop
