// The dialog against the real Secret Service of a private session bus
// (started by the test's command line), checked from outside with secret-tool.
#include "SetupRig.h"
#include "platform/settings/KeychainCredentialStore.h"

#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

bool inCi()
{
    const char* ci = std::getenv("CI");
    return ci && QByteArray(ci) == "true";
}

// What secret-tool finds for the console's password entry, decoded; nothing
// when it finds none.
std::optional<QByteArray> lookUp()
{
    QProcess p;
    p.start(QStringLiteral("secret-tool"), {"lookup", "server", "Pultora 2.0", "user", "Setup/Used-PSW"});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return std::nullopt;
    // The entry holds bytes, which the credential layer keeps as base64.
    return QByteArray::fromBase64(p.readAllStandardOutput().trimmed());
}

} // namespace

TEST(SetupKeyring, ThePasswordLivesInTheSecretServiceOnly)
{
    if (QStandardPaths::findExecutable(QStringLiteral("secret-tool")).isEmpty()) {
        if (inCi())
            FAIL() << "secret-tool is missing";
        GTEST_SKIP() << "secret-tool is missing";
    }
    SetupRig rig;
    const auto keyring = std::make_shared<KeychainCredentialStore>(QStringLiteral("Pultora 2.0"), 5000,
                                                                   qEnvironmentVariable("PULTORA_BIN_DIR"));
    rig.core = rig.make([&](CoreOptions& o) { o.credentials = keyring; });
    if (keyring->read("probe").status == CredentialStore::Status::Unavailable) {
        if (inCi())
            FAIL() << "No secret service";
        GTEST_SKIP() << "No secret service";
    }
    rig.writeSettings("[Setup]\r\nUsed-PSW=plain pw\r\n");
    rig.start();

    auto d = rig.open();
    EXPECT_EQ(child<QLineEdit>(d.get(), "txt_Psw_Drelk")->text(), "plain pw");
    EXPECT_EQ(lookUp(), QByteArray("plain pw"));
    EXPECT_FALSE(rig.read(rig.settingsFile()).contains("Used-PSW"));

    child<QLineEdit>(d.get(), "txt_Psw_Drelk")->setText("s3cr\xC3\xA9t ");
    d->Command_setup_Click(0);
    // The OK did not wait for the Secret Service; its answer comes through the event loop.
    EXPECT_TRUE(d->saved());
    EXPECT_EQ(rig.core->Get_UsedPSW(), QByteArray("s3cr\xE9t "));
    for (int i = 0; i < 100 && lookUp() != QByteArray("s3cr\xE9t "); ++i)
        QTest::qWait(50);
    EXPECT_EQ(lookUp(), QByteArray("s3cr\xE9t "));
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
    EXPECT_FALSE(rig.read(rig.settingsFile()).contains("s3cr"));
    EXPECT_TRUE(keyring->remove("Setup/Used-PSW").ok());
}
