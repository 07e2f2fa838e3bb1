/*
 * Checks CoreIpLinkHost on top of the core that CoreRig sets up: the application constant is read
 * from an ini file in the rig's folder, the password comes back through a callback run by the
 * event loop, and message boxes turn up as prompts in the rig's prompter.
 */
#include "console/links/CoreIpLinkHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

#include "platform/prompt/Prompter.h"
#include "tests/support/CoreRig.h"

using namespace pultora;
using pultora::testing::CoreRig;

TEST(CoreIpLinkHost, ReadsTheShippedApplicationConstantFromTheProgramFolder)
{
    CoreRig f;
    CoreIpLinkHost host(*f.core);
    EXPECT_TRUE(host.AppConstant().isEmpty()); // not installed: no constant, no log-on

    // The same host has just answered with nothing, so a miss must not be remembered: the file
    // counts as soon as it is there.
    ASSERT_TRUE(QFile::copy(PULTORA_SOURCE_DIR "/data/kuvcrypt.ini", f.file("kuvcrypt.ini")));
    EXPECT_EQ(host.AppConstant(), "TARNELCT");
}

TEST(CoreIpLinkHost, PasswordFromTheCredentialStoreAndBoxesThroughThePrompter)
{
    CoreRig f;
    CoreIpLinkHost host(*f.core);
    ASSERT_TRUE(f.core->Save_UsedPSW("secret"));
    QObject context;
    std::optional<QByteArray> password;
    host.RequestPassword(&context, [&](const QByteArray& p) { password = p; });
    EXPECT_FALSE(password) << "given within the ask";
    QCoreApplication::processEvents();
    EXPECT_EQ(password, QByteArray("secret"));

    host.MsgBox("Error connecting phone", Msg::Critical);
    ASSERT_EQ(f.prompter->prompts.size(), 1);
    EXPECT_EQ(f.prompter->prompts[0].text, "Error connecting phone");
    EXPECT_EQ(f.prompter->prompts[0].style, int(Msg::Critical));
    EXPECT_EQ(f.prompter->prompts[0].caption, f.core->App_Title());
}
