// The IP CTI log-on with the password in a locked keyring of the real Secret
// Service (gnome-keyring in a private D-Bus session, started by the test's
// command line). The keyring's unlock prompt shows on a test desktop, where
// the test answers it as the operator does: the keyring's password and
// Return, or Escape.
#include "tests/console/links/iplink/IpLinkFixture.h"

#include "console/links/CoreIpLinkHost.h"
#include "platform/settings/KeychainCredentialStore.h"
#include "tests/desktop/XDesktop.h"
#include "tests/support/CoreRig.h"
#include "tests/support/OwnKeyring.h"

#include <QDBusConnection>
#include <QUuid>
#include <cstdlib>

namespace {

bool inCi()
{
    const char* ci = std::getenv("CI");
    return ci && QByteArray(ci) == "true";
}

} // namespace

using namespace iplinktest;
using namespace pultora;

// With a private bus and a keyring whose collection is locked: unlocking after
// the time limit logs on; cancelling gives the message naming what is missing.
TEST(KeyringLogOn, TheOperatorUnlocksLateOrCancels)
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        if (inCi())
            FAIL() << "No session bus";
        GTEST_SKIP() << "No session bus";
    }
    const QStringList missing = desktop::XDesktop::missingTools();
    if (!missing.isEmpty()) {
        if (inCi())
            FAIL() << "missing: " << missing.join(' ').toStdString();
        GTEST_SKIP() << "missing: " << missing.join(' ').toStdString();
    }
    desktop::XDesktop x;
    QString error;
    ASSERT_TRUE(x.start(&error)) << error.toStdString();
    ASSERT_TRUE(pultora::testing::OwnKeyring::PromptsOn(x.display()));

    const QByteArray lateMessage = "The password for the log-on to the telephone system could not be read: the "
                                   "keyring did not answer in time. The console logs on as soon as the keyring gives it.";
    const QByteArray missingMessage =
        "The password for the log-on to the telephone system (Setup/Used-PSW) is missing: the keyring that holds it "
        "stayed locked. The console does not log on without it; unlock the keyring and start the console again.";
    const struct {
        const char* name;
        int waitMs;            // the console's time limit
        bool unlock;           // the keyring's password and Return, else Escape
        QByteArrayList messages;
    } cases[] = {
        {"unlocked after the time limit", 300, true, {lateMessage}},
        {"cancelled", 600000, false, {missingMessage}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray unlockPassword = "keyring-" + QUuid::createUuid().toByteArray(QUuid::Id128);
        pultora::testing::OwnKeyring keyring(unlockPassword);
        ASSERT_TRUE(keyring.error().isEmpty()) << keyring.error().toStdString();
        const QString service = QStringLiteral("Pultora test ") + QUuid::createUuid().toString();
        ASSERT_TRUE(keyring.store(service, QStringLiteral("Setup/Used-PSW"), "secret")) << keyring.error().toStdString();
        ASSERT_TRUE(keyring.lock()) << keyring.error().toStdString();

        pultora::testing::CoreRig rig([&](CoreOptions& o) {
            o.credentials = std::make_shared<KeychainCredentialStore>(service, 5000,
                                                                      qEnvironmentVariable("PULTORA_BIN_DIR"));
            o.passwordWaitMs = c.waitMs;
        });
        ASSERT_TRUE(QFile::copy(PULTORA_SOURCE_DIR "/data/kuvcrypt.ini", rig.file("kuvcrypt.ini")));
        QHostAddress address;
        const auto sim = startSim(&address);
        FakeServices services;
        services.settings["setup/zovr"] = address.toString().toLatin1();
        services.settings["setup/used-number"] = "12";
        FakeView view;
        CoreIpLinkHost host(*rig.core);
        BrontalIpLink link(services, &view, host);
        link.InitBrontalIP();

        // The read goes on in this process's event loop until the prompt is up.
        quint64 prompt = 0;
        ASSERT_TRUE(waitFor([&] { return (prompt = x.findWindow(QStringLiteral("Unlock.*"), 0)) != 0; }, 30000))
            << "no unlock prompt of the keyring";
        if (c.unlock) {
            // The time limit passes while the operator has not answered yet.
            EXPECT_TRUE(waitFor([&] { return !rig.prompter->prompts.isEmpty(); }, 20000)) << "no message";
            EXPECT_FALSE(link.CtiLoggedOn());
        }
        ASSERT_TRUE(x.activate(prompt));
        if (c.unlock) {
            ASSERT_TRUE(x.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                   QString::fromLatin1(unlockPassword)}));
            ASSERT_TRUE(x.type({QStringLiteral("Return")}));
            EXPECT_TRUE(waitFor([&] { return link.CtiLoggedOn(); }, 30000)) << "no log-on after the unlock";
            EXPECT_FALSE(keyring.locked());
        } else {
            ASSERT_TRUE(x.type({QStringLiteral("Escape")}));
            EXPECT_TRUE(waitFor([&] { return !rig.prompter->prompts.isEmpty(); }, 30000)) << "no message";
            QTest::qWait(100);
            EXPECT_FALSE(link.CtiLoggedOn());
            EXPECT_TRUE(keyring.locked());
            for (const QByteArray& f : sim->frames)
                EXPECT_FALSE(f.size() > 9 && quint8(f[9]) == 7) << "a log-on frame without the password";
        }
        QByteArrayList shown;
        for (const auto& p : rig.prompter->prompts)
            shown << p.text;
        EXPECT_EQ(shown, c.messages);
        EXPECT_FALSE(QFile::exists(rig.settingsFile()) && rig.read(rig.settingsFile()).contains("Used-PSW"));
        link.CloseLink();
    }
}
