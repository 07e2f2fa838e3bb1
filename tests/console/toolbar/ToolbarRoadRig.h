#pragma once
// The console as the program composes it, against the simulated telephone
// system, with its toolbar shown and the messages of the start-up left behind.
#include "tests/console/callcontrol/CallRoadRig.h"

#include "console/toolbar/OperatorPanels.h"
#include "console/toolbar/frm_toolbar.h"

#include <gtest/gtest.h>

namespace toolbar_road {

class ToolbarRoadFixture : public ::testing::Test {
protected:
    callroad::Rig rig;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(rig.prepare(QByteArray(info->test_suite_name()) + "." + info->name() + ".toolbar"));
        rig.core->SaveSetting("Sonstiges", "ShowToolbar", "1");
        ASSERT_TRUE(rig.start());
        rig.sim->attendantIn.clear();
    }
    pultora::frm_toolbar& toolbar() { return *rig.host->panels()->toolbar(); }
};

} // namespace toolbar_road
