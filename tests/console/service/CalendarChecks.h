#pragma once
// The lookups that find no colleague, whichever finder the calendar has: the
// operator is told each one in an information box and nothing is opened.
#include "ServiceRig.h"

#include "console/service/ColleagueCalendar.h"

#include <gtest/gtest.h>

namespace pultora::testing {

// The finder must know anna.berger@example.com as "Anna Berger" and no
// nobody@example.com, and must not know anyone called plain "Berger".
inline void expectUnresolvedLookupsTold(ServiceRig& rig, ColleagueCalendar& calendar)
{
    calendar.getUserAppointments("nobody@example.com", "Berger");
    calendar.getUserAppointments("", "Berger");
    rig.core->SaveSetting("Setup", "UseOLName", "1");
    calendar.getUserAppointments("anna.berger@example.com", "Anna");
    // A name Windows-1252 cannot hold is told as it was looked up.
    calendar.getUserAppointments("nobody@example.com", QStringLiteral("Dvořák"));
    ASSERT_EQ(rig.prompter->prompts.size(), 4);
    EXPECT_EQ(rig.prompter->prompts[0].text, "Unable to locate nobody@example.com. Try another name.");
    EXPECT_EQ(rig.prompter->prompts[1].text, "Unable to locate . Try another name.");
    EXPECT_EQ(rig.prompter->prompts[2].text, "Unable to locate Anna. Try another name.");
    EXPECT_EQ(rig.prompter->prompts[3].shownText, QStringLiteral("Unable to locate Dvořák. Try another name."));
    for (const auto& p : rig.prompter->prompts) {
        EXPECT_EQ(p.style, Msg::Information | Msg::OkOnly);
        EXPECT_EQ(p.caption, rig.core->App_Title());
    }
    EXPECT_TRUE(rig.openedTargets().isEmpty());
}

} // namespace pultora::testing
