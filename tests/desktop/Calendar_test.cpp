// A colleague's calendar from the phone book's result list, as the operator
// opens it: right click on a row, the calendar item. The colleague is looked
// up in the contact folders the platform file names.
#include "tests/desktop/DesktopConsole.h"

#include <QDir>
#include <QFile>

namespace desktop {
namespace {

class CalendarDesk : public DesktopConsole {
protected:
    void SetUp() override
    {
        DesktopConsole::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // xdg-open writes down what it was given instead of opening it.
        standIn("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + dir.filePath("opened").toUtf8() + "\"\n");
        QDir(dir.path()).mkpath("contacts/Team");
        QFile platform(dir.filePath("home/.config/Pultora/platform.ini"));
        ASSERT_TRUE(platform.open(QIODevice::WriteOnly));
        platform.write("[Contacts]\nFolder=" + dir.filePath("contacts").toUtf8() + "\n");
    }

    // Entries whose e-mail address is Anna's, in the program folder's phone book.
    bool fillBook(int n)
    {
        const QString sql = QStringLiteral(
            "WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
            "INSERT INTO Firma (Feld0, Feld1, Feld5, Feld12) "
            "SELECT 'Abel ' || i, 'Company ' || i, '089' || i, 'anna.berger@example.com' FROM c;")
                                .arg(n - 1);
        return x.run(QStringLiteral("sqlite3"), {dir.filePath("bin/vf.adb"), sql});
    }

    QByteArray opened() const
    {
        QFile f(dir.filePath("opened"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The calendar is the phone-book menu's fifth item.
    bool chooseCalendar(quint64 main, const std::function<bool()>& done)
    {
        return choosePhoneBookItem(main, 5, done);
    }
};

TEST_F(CalendarDesk, AColleagueWithoutACardIsToldAndOneWithACardHasTheCalendarOpened)
{
    writeSettings();
    ASSERT_TRUE(fillBook(40));
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);

    // No card yet: the information box names the address, and nothing is opened.
    quint64 box = 0;
    ASSERT_TRUE(chooseCalendar(main, [&] { return (box = messageBox(main)) != 0; })) << "no information box";
    EXPECT_TRUE(opened().isEmpty()) << opened().constData();
    ASSERT_TRUE(x.activate(box));
    ASSERT_TRUE(x.type({"Return"}));
    ASSERT_TRUE(waitFor([&] { return x.wmState(box).isEmpty(); }));

    // The card is saved in a subfolder: the next lookup finds it and hands its
    // calendar to the desktop.
    QFile card(dir.filePath("contacts/Team/Anna.vcf"));
    ASSERT_TRUE(card.open(QIODevice::WriteOnly));
    card.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berger;Anna;;;\r\nFN:Anna Berger\r\n"
               "EMAIL:anna.berger@example.com\r\nCALURI:https://cal.example.com/anna\r\nEND:VCARD\r\n");
    card.close();
    ASSERT_TRUE(chooseCalendar(main, [&] { return !opened().isEmpty(); })) << "nothing opened";
    EXPECT_EQ(opened(), "https://cal.example.com/anna\n");
    EXPECT_EQ(messageBox(main), 0u);
    EXPECT_EQ(console.state(), QProcess::Running);
    ASSERT_TRUE(closeConsole(main));
}

} // namespace
} // namespace desktop
