#include "platform/settings/KeychainCredentialStore.h"
#include "tests/support/OwnKeyring.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QObject>
#include <QUuid>
#include <cstdlib>
#include <optional>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

// The store as the program makes it, with its module in the program folder.
KeychainCredentialStore storeForTest()
{
    return KeychainCredentialStore(QStringLiteral("Pultora test ") + QUuid::createUuid().toString(), 5000,
                                   qEnvironmentVariable("PULTORA_BIN_DIR"));
}

} // namespace

// Writes, reads and deletes a secret in the session's Secret Service. Where
// none runs the test is skipped, except in CI, where the store must be there.
TEST(KeychainCredentialStore, RoundTripThroughTheSecretService)
{
    KeychainCredentialStore store = storeForTest();
    const QString key = QStringLiteral("Setup/Used-PSW");
    const QByteArray secret("p\xE4ss:\x7F word");
    const auto w = store.write(key, secret);
    if (w.status == CredentialStore::Status::Unavailable) {
        const char* ci = std::getenv("CI");
        if (ci && QByteArray(ci) == "true")
            FAIL() << "No secret service in CI: " << w.error.toStdString();
        GTEST_SKIP() << "No secret service: " << w.error.toStdString();
    }
    ASSERT_TRUE(w.ok()) << w.error.toStdString();
    const auto r = store.read(key);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.secret, secret);
    EXPECT_TRUE(store.write(key, QByteArray()).ok());
    EXPECT_EQ(store.read(key).secret, QByteArray());
    EXPECT_TRUE(store.remove(key).ok());
    EXPECT_EQ(store.read(key).status, CredentialStore::Status::NotFound);
}

// The write that does not wait: it returns before the answer, which then
// arrives through the event loop.
TEST(KeychainCredentialStore, WriteLaterAnswersThroughTheEventLoop)
{
    KeychainCredentialStore store = storeForTest();
    const QString key = QStringLiteral("Setup/Used-PSW");
    if (store.read(key).status == CredentialStore::Status::Unavailable) {
        const char* ci = std::getenv("CI");
        if (ci && QByteArray(ci) == "true")
            FAIL() << "No secret service in CI";
        GTEST_SKIP() << "No secret service";
    }
    QObject context;
    std::optional<CredentialStore::Result> answer;
    store.writeLater(key, "later", &context, [&answer](const CredentialStore::Result& r) { answer = r; });
    EXPECT_FALSE(answer.has_value());
    QElapsedTimer t;
    t.start();
    while (!answer && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->ok()) << answer->error.toStdString();
    EXPECT_EQ(store.read(key).secret, QByteArray("later"));
    EXPECT_TRUE(store.remove(key).ok());
}

// A read from a locked keyring waits for the keyring's unlock prompt; a
// refused prompt answers Locked, which the keyring library itself reports as
// an entry that is not there. An entry that is nowhere is still NotFound.
TEST(KeychainCredentialStore, ReadLaterTellsARefusedUnlockFromAMissingEntry)
{
    const QString service = QStringLiteral("Pultora test ") + QUuid::createUuid().toString();
    KeychainCredentialStore store(service, 5000, qEnvironmentVariable("PULTORA_BIN_DIR"));
    if (store.read(QStringLiteral("probe")).status == CredentialStore::Status::Unavailable) {
        const char* ci = std::getenv("CI");
        if (ci && QByteArray(ci) == "true")
            FAIL() << "No secret service in CI";
        GTEST_SKIP() << "No secret service";
    }
    pultora::testing::OwnKeyring keyring("throwaway-" + QUuid::createUuid().toByteArray(QUuid::Id128));
    ASSERT_TRUE(keyring.error().isEmpty()) << keyring.error().toStdString();
    ASSERT_TRUE(keyring.store(service, QStringLiteral("Setup/Used-PSW"), "secret")) << keyring.error().toStdString();
    ASSERT_TRUE(store.read(QStringLiteral("Setup/Used-PSW")).secret == "secret") << "not readable as stored";
    ASSERT_TRUE(keyring.lock()) << keyring.error().toStdString();

    const struct {
        const char* key;
        CredentialStore::Status status;
    } cases[] = {
        {"Setup/Used-PSW", CredentialStore::Status::Locked},
        {"Setup/None", CredentialStore::Status::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QObject context;
        std::optional<CredentialStore::Result> answer;
        store.readLater(QString::fromLatin1(c.key), &context, [&answer](const CredentialStore::Result& r) { answer = r; });
        EXPECT_FALSE(answer.has_value()) << "answered within the call";
        // Cancelled as the prompt's Cancel does; where no prompter can show
        // it, the keyring has refused it already.
        ASSERT_TRUE(waitFor([&] {
            pultora::testing::OwnKeyring::DismissPrompts();
            return answer.has_value();
        }, 20000));
        EXPECT_EQ(answer->status, c.status) << answer->error.toStdString();
        EXPECT_TRUE(answer->secret.isEmpty());
    }
    EXPECT_TRUE(keyring.locked());
}

// A desktop without a session bus (the display set, no bus address): asking
// the bus library would launch a bus for the display and the keyring daemon
// through it, both outliving the program. The keyring counts as not running.
TEST(KeychainCredentialStore, WithoutASessionBusTheKeyringIsNotRunning)
{
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray display = qgetenv("DISPLAY");
    QTemporaryDir emptyRuntime;
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(emptyRuntime.path()));
    qputenv("DISPLAY", ":4242");
    KeychainCredentialStore store = storeForTest();
    const auto r = store.read(QStringLiteral("Setup/Used-PSW"));
    const auto w = store.write(QStringLiteral("Setup/Used-PSW"), "secret");
    auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("DBUS_SESSION_BUS_ADDRESS", bus);
    restore("XDG_RUNTIME_DIR", runtime);
    restore("DISPLAY", display);
    for (const auto& result : {r, w}) {
        EXPECT_EQ(result.status, CredentialStore::Status::Unavailable);
        EXPECT_TRUE(result.error.startsWith(QStringLiteral("No session bus"))) << result.error.toStdString();
    }
}
