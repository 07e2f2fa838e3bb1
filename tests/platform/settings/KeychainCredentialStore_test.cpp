#include "platform/settings/KeychainCredentialStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
