/*
 * Checks how ColleagueCalendar turns a lookup into an opened calendar, with contact cards held in
 * memory. A found person's address goes to the rig's shell, a person not found is told in a
 * prompt, and an address that cannot be used or opened leaves a trace line. Tests therefore look
 * at all three outlets, since a result in the wrong one is an error too.
 */
#include "CardListFinder.h"
#include "CalendarChecks.h"
#include "ServiceRig.h"

#include "console/service/ColleagueCalendar.h"

#include <gtest/gtest.h>

namespace pultora::testing {
namespace {

class Calendar : public ::testing::Test {
protected:
    ServiceRig rig;
    CardListFinder contacts;
    // Built from rig and contacts, so it has to be declared after both.
    ColleagueCalendar calendar{*rig.core, contacts};

    Calendar()
    {
        // Each card stands for one case: Anna has two addresses and the CALURI wins, Tom has only
        // an FBURL, which is then used, Eva's CALURI is refused although her FBURL is good, and
        // Max has neither.
        contacts.cards = {
            {"Berger", "Anna Berger", {"anna.berger@example.com", "anna@home.example"},
             "https://cal.example.com/anna", "https://cal.example.com/anna/free"},
            {"Keller", "Tom Keller", {"tom@example.com"}, "", "webcal://cal.example.com/tom.ics"},
            {"Roth", "Eva Roth", {"eva@example.com"}, "file:///etc/passwd", "https://cal.example.com/eva"},
            {"Vogt", "Max Vogt", {"max@example.com"}, "", ""},
        };
    }
    QStringList opened() const { return rig.openedTargets(); }
};

TEST_F(Calendar, FoundByAddressUnlessTheNameIsChosen)
{
    // UseOLName absent, 0 or anything but 1: by the address; the name is not looked at.
    calendar.getUserAppointments("ANNA@home.example", "Nobody");
    rig.core->SaveSetting("Setup", "UseOLName", "0");
    calendar.getUserAppointments("tom@example.com", "Berger");
    rig.core->SaveSetting("Setup", "UseOLName", "1");
    // With UseOLName at 1 the unknown address is ignored. The name matches the last name in any
    // case, or the full name with blanks around it.
    calendar.getUserAppointments("nobody@example.com", "keller");
    calendar.getUserAppointments("", " Anna Berger ");
    EXPECT_EQ(opened(), QStringList({"open https://cal.example.com/anna", "open webcal://cal.example.com/tom.ics",
                                     "open webcal://cal.example.com/tom.ics", "open https://cal.example.com/anna"}));
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
    EXPECT_TRUE(rig.traces().isEmpty()) << rig.traces().join('\n').toStdString();
}

TEST_F(Calendar, NotFoundIsToldWithTheLookup)
{
    expectUnresolvedLookupsTold(rig, calendar);
}

// Every failure after the person was found is one trace line and nothing
// the operator sees.
TEST_F(Calendar, UnusableCalendarAddressesOpenNothing)
{
    struct Case {
        const char* calUri;
        const char* fbUrl;
    };
    const Case refused[] = {
        {"file:///etc/passwd", ""},      {"javascript:alert(1)", ""}, {"mailto:anna@example.com", ""},
        {"-x https://a.example", ""},    {"smb://server/share", ""}, {"", "ftp://cal.example.com/x"},
        {"https://", ""},                {"", ""},                   {"calendar", ""},
    };
    for (const Case& c : refused) {
        contacts.cards = {{"Berger", "Anna Berger", {"anna@example.com"}, c.calUri, c.fbUrl}};
        calendar.getUserAppointments("anna@example.com", "");
    }
    EXPECT_TRUE(opened().isEmpty()) << opened().join('\n').toStdString();
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
    const QList<QByteArray> lines = rig.traces();
    // One trace for each row, so a row that fails silently or twice is noticed.
    ASSERT_EQ(lines.size(), int(std::size(refused)));
    for (const QByteArray& line : lines)
        EXPECT_TRUE(line.startsWith("OL getUserAppointments:5 ")) << line.toStdString();
}

TEST_F(Calendar, ACalendarAddressTheDesktopCannotOpenIsTraced)
{
    // Eva's file address fails with 5 before the shell matters. Anna's is acceptable, reaches the
    // shell and fails there with 53.
    rig.shell->result = false;
    calendar.getUserAppointments("eva@example.com", "");
    calendar.getUserAppointments("anna.berger@example.com", "");
    EXPECT_EQ(rig.traces().size(), 2);
    EXPECT_TRUE(rig.traces().at(0).startsWith("OL getUserAppointments:5 ")) << "Eva's CALURI is a file";
    EXPECT_TRUE(rig.traces().at(1).startsWith("OL getUserAppointments:53 "));
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
}

} // namespace
} // namespace pultora::testing
