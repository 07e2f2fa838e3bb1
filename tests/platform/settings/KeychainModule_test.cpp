// The keyring module: opened by the store's first call, and a clear failure
// of every call when it cannot be opened.
#include "platform/settings/KeychainCredentialStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QObject>
#include <QTemporaryDir>
#include <QUuid>
#include <dlfcn.h>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

bool inProcess(const QString& library)
{
    void* h = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h);   // only the count this look took
    return h != nullptr;
}

QString serviceForTest() { return QStringLiteral("Pultora test ") + QUuid::createUuid().toString(); }

} // namespace

// Start-up makes the store but reads no password: the keyring libraries must
// not come in with it.
TEST(KeychainModule, TheKeyringLibraryIsOpenedByTheFirstCallOnly)
{
    const QString module = QDir(qEnvironmentVariable("PULTORA_BIN_DIR")).filePath(KeychainCredentialStore::moduleFileName());
    ASSERT_TRUE(QFile::exists(module)) << module.toStdString();
    EXPECT_FALSE(inProcess(QStringLiteral(PULTORA_QTKEYCHAIN_SONAME)));
    KeychainCredentialStore store(serviceForTest(), 5000, qEnvironmentVariable("PULTORA_BIN_DIR"));
    EXPECT_FALSE(inProcess(QStringLiteral(PULTORA_QTKEYCHAIN_SONAME)));
    EXPECT_FALSE(inProcess(module));

    // Whether a secret service answers does not matter here, only that the call went through the module.
    const auto r = store.read(QStringLiteral("Setup/Used-PSW"));
    EXPECT_FALSE(r.error.startsWith(QStringLiteral("The secret service library"))) << r.error.toStdString();
    EXPECT_TRUE(inProcess(module));
    EXPECT_TRUE(inProcess(QStringLiteral(PULTORA_QTKEYCHAIN_SONAME)));
}

// A program folder without a usable module: each call answers Unavailable with
// the reason, as an unreachable keyring does, and writeLater answers through
// the event loop, never within the call.
TEST(KeychainModule, AnUnusableModuleFailsEveryCallClearly)
{
    struct Case {
        const char* name;
        QByteArray content;   // of the module file; null: no file
    };
    const Case cases[] = {
        {"missing", QByteArray()},
        {"not a library", QByteArray("#!/bin/sh\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        if (!c.content.isNull()) {
            QFile f(dir.filePath(KeychainCredentialStore::moduleFileName()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        KeychainCredentialStore store(serviceForTest(), 5000, dir.path());
        const std::function<CredentialStore::Result()> calls[] = {
            [&] { return store.read(QStringLiteral("Setup/Used-PSW")); },
            [&] { return store.write(QStringLiteral("Setup/Used-PSW"), "pw"); },
            [&] { return store.remove(QStringLiteral("Setup/Used-PSW")); },
        };
        for (const auto& call : calls) {
            const auto r = call();
            EXPECT_EQ(r.status, CredentialStore::Status::Unavailable);
            EXPECT_TRUE(r.secret.isEmpty());
            EXPECT_TRUE(r.error.startsWith(QStringLiteral("The secret service library cannot be loaded: ")))
                << r.error.toStdString();
            EXPECT_TRUE(r.error.contains(KeychainCredentialStore::moduleFileName())) << r.error.toStdString();
        }

        QObject context;
        std::optional<CredentialStore::Result> answer;
        store.writeLater(QStringLiteral("Setup/Used-PSW"), "pw", &context,
                         [&answer](const CredentialStore::Result& r) { answer = r; });
        EXPECT_FALSE(answer.has_value());
        QElapsedTimer t;
        t.start();
        while (!answer && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, CredentialStore::Status::Unavailable);
        EXPECT_TRUE(answer->error.startsWith(QStringLiteral("The secret service library cannot be loaded: ")))
            << answer->error.toStdString();
    }
}
