#include "console/links/CoreIpLinkHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "console/core/ConsoleCore.h"
#include "platform/prompt/Prompter.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/MemoryCredentialStore.h"

using namespace pultora;

namespace {
struct CoreFixture {
    QTemporaryDir dir;
    std::shared_ptr<ScriptedPrompter> prompter = std::make_shared<ScriptedPrompter>();
    std::unique_ptr<ConsoleCore> core;

    CoreFixture()
    {
        CoreOptions o;
        o.appPath = dir.path() + "/bin";
        o.settingsDir = dir.path() + "/cfg";
        o.prompter = prompter;
        o.credentials = std::make_shared<MemoryCredentialStore>();
        core = std::make_unique<ConsoleCore>(o);
    }
};
} // namespace

TEST(CoreIpLinkHost, ReadsTheShippedApplicationConstantFromTheProgramFolder)
{
    CoreFixture f;
    CoreIpLinkHost host(*f.core);
    EXPECT_TRUE(host.AppConstant().isEmpty()); // not installed: no constant, no log-on

    ASSERT_TRUE(QDir().mkpath(f.dir.path() + "/bin"));
    ASSERT_TRUE(QFile::copy(PULTORA_SOURCE_DIR "/data/kuvcrypt.ini", f.dir.path() + "/bin/kuvcrypt.ini"));
    EXPECT_EQ(host.AppConstant(), "TARNELCT");
}

TEST(CoreIpLinkHost, PasswordFromTheCredentialStoreAndBoxesThroughThePrompter)
{
    CoreFixture f;
    CoreIpLinkHost host(*f.core);
    ASSERT_TRUE(f.core->Save_UsedPSW("secret"));
    EXPECT_EQ(host.Password(), "secret");

    host.MsgBox("Error connecting phone", Msg::Critical);
    ASSERT_EQ(f.prompter->prompts.size(), 1);
    EXPECT_EQ(f.prompter->prompts[0].text, "Error connecting phone");
    EXPECT_EQ(f.prompter->prompts[0].style, int(Msg::Critical));
    EXPECT_EQ(f.prompter->prompts[0].caption, f.core->App_Title());
}
