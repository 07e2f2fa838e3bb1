/*
 * Checks the name made for an operating system from its platform, major and minor numbers, with
 * the service pack text appended directly. The numbers go in as a plain struct, so old systems can
 * be tried on any machine; only the last test asks the running one. The prompter records the
 * messages told when version data can't be read.
 */
#include "console/service/WindowsVersion.h"

#include "tests/support/ScriptedPrompter.h"

#include <QSysInfo>
#include <gtest/gtest.h>

namespace pultora {
namespace {

TEST(WindowsVersion, NameByTheTableFollowedByTheServicePack)
{
    struct Case {
        uint32_t platform, major, minor;
        std::optional<uint16_t> suite;
        QByteArray servicePack;
        QByteArray expected;
    };
    // For 5.1 the suite decides: 0x200 gives HOME, 0x100 gives Pro. Numbers without a row give no
    // name, so 6.0 yields just its service pack. In the last row the explicit length 8 keeps the
    // bytes behind the NUL, and the result must still stop at SP4.
    const Case cases[] = {
        {1, 4, 0, 0, "", "WIN_95"},
        {1, 4, 10, 0, " A", "WIN_98 A"},
        {1, 4, 90, 0, "", "WIN_ME"},
        {1, 4, 5, 0, "", ""},
        {2, 3, 51, 0, "Service Pack 5", "WIN_NT_3xService Pack 5"},
        {2, 4, 0, 0, "Service Pack 6", "WIN_NT_4xService Pack 6"},
        {2, 5, 0, 0, "Service Pack 4", "WIN_2KService Pack 4"},
        {2, 5, 1, 0x200, "Service Pack 2", "WIN XP HOMEService Pack 2"},
        {2, 5, 1, 0x100, "Service Pack 2", "WIN XP ProService Pack 2"},
        {2, 5, 2, 0, "", "WIN 2003"},
        {2, 6, 0, 0, "Service Pack 1", "Service Pack 1"},
        {2, 10, 0, 0, "Debian GNU/Linux 12 (bookworm)", "Debian GNU/Linux 12 (bookworm)"},
        {3, 5, 1, 0, "x", "x"},
        {2, 5, 0, 0, QByteArray("SP4\0junk", 8), "WIN_2KSP4"},
    };
    ScriptedPrompter prompter;
    for (const Case& c : cases) {
        // The service pack comes before the suite here, the reverse of their order in Case.
        WindowsVersionInfo info{c.platform, c.major, c.minor, c.servicePack, c.suite};
        EXPECT_EQ(Get_WindowsVersion(info, prompter, "T"), c.expected)
            << c.platform << " " << c.major << "." << c.minor;
    }
    EXPECT_TRUE(prompter.prompts.isEmpty());
}

TEST(WindowsVersion, UnreadableVersionInformationIsToldAndNamedOld)
{
    ScriptedPrompter prompter;
    EXPECT_EQ(Get_WindowsVersion(std::nullopt, prompter, "Pultora 2.0"), "WIN_OLD");
    // The numbers are known and only the suite is missing: the name stays WIN XP, without an
    // edition and without the service pack.
    WindowsVersionInfo xp{2, 5, 1, "Service Pack 2", std::nullopt};
    EXPECT_EQ(Get_WindowsVersion(xp, prompter, "Pultora 2.0"), "WIN XP");
    ASSERT_EQ(prompter.prompts.size(), 2);
    EXPECT_EQ(prompter.prompts[0].text, "Error reading Windows version :\r\nError API");
    EXPECT_EQ(prompter.prompts[1].text, "Error  reading API");
    for (const auto& p : prompter.prompts) {
        EXPECT_EQ(p.style, Msg::OkOnly);
        EXPECT_EQ(p.caption, "Pultora 2.0");
    }
}

TEST(WindowsVersion, ThisSystemMatchesNoRowAndReportsItsPrettyName)
{
    ScriptedPrompter prompter;
    const QByteArray name = Get_WindowsVersion(CurrentWindowsVersion(), prompter, "T");
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(name, QSysInfo::prettyProductName().toUtf8());
    EXPECT_FALSE(name.startsWith("WIN"));
}

} // namespace
} // namespace pultora
