// A colleague's calendar as the console finds it: in the contact folders the
// contact phone book reads, named by the platform file.
#include "CalendarChecks.h"
#include "ServiceRig.h"

#include "console/service/ColleagueCalendar.h"
#include "console/service/FolderContactFinder.h"

#include <gtest/gtest.h>

namespace pultora::testing {
namespace {

class FolderCalendar : public ::testing::Test {
protected:
    ServiceRig rig;
    QTemporaryDir home;
    QByteArray savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    bool hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    FolderContactFinder contacts;   // the configured folder, as the program makes it
    ColleagueCalendar calendar{*rig.core, contacts};

    FolderCalendar()
    {
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        configure(home.filePath("contacts"));
        // Anna lies in the second subfolder, behind a damaged file; the folder
        // itself holds Tom and Eva.
        card("Team.vcf",
             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Keller;Tom;;;\r\nFN:Tom Keller\r\nEMAIL:tom@example.com\r\n"
             "FBURL:webcal://cal.example.com/tom.ics\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Roth;Eva;;;\r\nFN:Eva Roth\r\nEMAIL:eva@example.com\r\n"
             "CALURI:file:///etc/passwd\r\nFBURL:https://cal.example.com/eva\r\nEND:VCARD\r\n");
        card("Board/Max.vcf",
             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Vogt;Max;;;\r\nFN:Max Vogt\r\nEMAIL:max@example.com\r\n"
             "CALURI:mailto:max@example.com\r\nEND:VCARD\r\n");
        card("Sales/A-Broken.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berger;Anna\r\n");
        card("Sales/Anna.vcf",
             "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Berger;Anna\r\nFN:Anna Berger\r\nEMAIL;WORK:anna.berger@example.com\r\n"
             "EMAIL;HOME:anna@home.example\r\nCALURI:https://cal.example.com/anna\r\nEND:VCARD\r\n");
    }
    ~FolderCalendar() override
    {
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    void configure(const QString& folder)
    {
        rig.write(home.filePath("config/Pultora/platform.ini"), "[Contacts]\nFolder=" + folder.toUtf8() + "\n");
    }
    void card(const QString& file, const QByteArray& text) { rig.write(home.filePath("contacts/" + file), text); }
    QStringList opened() const { return rig.openedTargets(); }
};

TEST_F(FolderCalendar, AResolvedColleagueHasTheCalendarOpened)
{
    calendar.getUserAppointments("ANNA@home.example", "Nobody");
    calendar.getUserAppointments(" tom@example.com ", "Berger");
    rig.core->SaveSetting("Setup", "UseOLName", "1");
    calendar.getUserAppointments("nobody@example.com", "berger");
    calendar.getUserAppointments("", "Tom Keller");
    EXPECT_EQ(opened(), QStringList({"open https://cal.example.com/anna", "open webcal://cal.example.com/tom.ics",
                                     "open https://cal.example.com/anna", "open webcal://cal.example.com/tom.ics"}));
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
    EXPECT_TRUE(rig.traces().isEmpty()) << rig.traces().join('\n').toStdString();
}

TEST_F(FolderCalendar, AnUnresolvedColleagueIsToldInAnInformationBox)
{
    expectUnresolvedLookupsTold(rig, calendar);
    EXPECT_TRUE(rig.traces().isEmpty()) << rig.traces().join('\n').toStdString();
}

// A calendar address that is no web calendar is never handed to the
// desktop, and the FBURL does not stand in for it.
TEST_F(FolderCalendar, ACalendarAddressThatIsNoWebAddressIsOnlyTraced)
{
    calendar.getUserAppointments("eva@example.com", "");
    calendar.getUserAppointments("max@example.com", "");
    EXPECT_TRUE(opened().isEmpty()) << opened().join('\n').toStdString();
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
    const QList<QByteArray> lines = rig.traces();
    ASSERT_EQ(lines.size(), 2);
    for (const QByteArray& line : lines)
        EXPECT_TRUE(line.startsWith("OL getUserAppointments:5 ")) << line.toStdString();
}

TEST_F(FolderCalendar, AContactFolderThatCannotBeReadIsOnlyTraced)
{
    const QString missing = home.filePath("gone");
    configure(missing);
    calendar.getUserAppointments("anna.berger@example.com", "Berger");
    EXPECT_EQ(rig.traces(), QList<QByteArray>({"OL getUserAppointments:76 the contact folder cannot be read: " +
                                               missing.toUtf8()}));
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
    EXPECT_TRUE(opened().isEmpty());
}

// Each lookup reads the folders as they are then: a card saved after the
// console started is found.
TEST_F(FolderCalendar, ACardAddedLaterIsFound)
{
    calendar.getUserAppointments("lea@example.com", "");
    card("Board/Lea.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Sommer;Lea;;;\r\nEMAIL:lea@example.com\r\n"
                          "CALURI:https://cal.example.com/lea\r\nEND:VCARD\r\n");
    calendar.getUserAppointments("lea@example.com", "");
    ASSERT_EQ(rig.prompter->prompts.size(), 1);
    EXPECT_EQ(opened(), QStringList({"open https://cal.example.com/lea"}));
}

} // namespace
} // namespace pultora::testing
