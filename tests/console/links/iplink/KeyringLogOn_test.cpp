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

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QUuid>
#include <cstdlib>

namespace {

// A secret as the Secret Service carries it: (session, parameters, value, content type).
struct SecretValue {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType = QStringLiteral("text/plain");
};

} // namespace

Q_DECLARE_METATYPE(SecretValue)

namespace {

QDBusArgument& operator<<(QDBusArgument& a, const SecretValue& s)
{
    a.beginStructure();
    a << s.session << s.parameters << s.value << s.contentType;
    a.endStructure();
    return a;
}

const QDBusArgument& operator>>(const QDBusArgument& a, SecretValue& s)
{
    a.beginStructure();
    a >> s.session >> s.parameters >> s.value >> s.contentType;
    a.endStructure();
    return a;
}

using Attributes = QMap<QString, QString>;
const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");

bool inCi()
{
    const char* ci = std::getenv("CI");
    return ci && QByteArray(ci) == "true";
}

// A keyring of the test's own beside the login keyring, with a password the
// test knows, holding one entry as QtKeychain keeps it.
class OwnKeyring {
public:
    explicit OwnKeyring(const QByteArray& unlockPassword) : m_unlock(unlockPassword)
    {
        qDBusRegisterMetaType<SecretValue>();
        qDBusRegisterMetaType<Attributes>();
        QDBusInterface service(kSecrets, kServicePath, QStringLiteral("org.freedesktop.Secret.Service"));
        const QDBusMessage opened =
            service.call(QStringLiteral("OpenSession"), QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString())));
        if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() != 2) {
            m_error = QStringLiteral("OpenSession: ") + opened.errorMessage();
            return;
        }
        m_session = opened.arguments()[1].value<QDBusObjectPath>();
        QDBusInterface internal(kSecrets, kServicePath,
                                QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"));
        const QDBusReply<QDBusObjectPath> made = internal.call(
            QStringLiteral("CreateWithMasterPassword"),
            QVariantMap{{QStringLiteral("org.freedesktop.Secret.Collection.Label"), QStringLiteral("Pultora test")}},
            QVariant::fromValue(secret(m_unlock)));
        if (!made.isValid()) {
            m_error = QStringLiteral("CreateWithMasterPassword: ") + made.error().message();
            return;
        }
        m_collection = made.value();
    }
    ~OwnKeyring()
    {
        if (!m_collection.path().isEmpty())
            QDBusInterface(kSecrets, m_collection.path(), QStringLiteral("org.freedesktop.Secret.Collection"))
                .call(QStringLiteral("Delete"));
    }
    QString error() const { return m_error; }

    // The entry QtKeychain reads for (service, key): its attributes, the bytes base64.
    bool store(const QString& service, const QString& key, const QByteArray& bytes)
    {
        const Attributes attributes{{QStringLiteral("server"), service},
                                    {QStringLiteral("user"), key},
                                    {QStringLiteral("type"), QStringLiteral("base64")},
                                    {QStringLiteral("xdg:schema"), QStringLiteral("org.qt.keychain")}};
        QDBusInterface collection(kSecrets, m_collection.path(), QStringLiteral("org.freedesktop.Secret.Collection"));
        const QDBusMessage r = collection.call(
            QStringLiteral("CreateItem"),
            QVariantMap{{QStringLiteral("org.freedesktop.Secret.Item.Label"), service},
                        {QStringLiteral("org.freedesktop.Secret.Item.Attributes"), QVariant::fromValue(attributes)}},
            QVariant::fromValue(secret(bytes.toBase64())), true);
        m_error = r.type() == QDBusMessage::ReplyMessage ? QString() : QStringLiteral("CreateItem: ") + r.errorMessage();
        return m_error.isEmpty();
    }
    bool lock()
    {
        QDBusInterface service(kSecrets, kServicePath, QStringLiteral("org.freedesktop.Secret.Service"));
        const QDBusMessage r =
            service.call(QStringLiteral("Lock"), QVariant::fromValue(QList<QDBusObjectPath>{m_collection}));
        m_error = r.type() == QDBusMessage::ReplyMessage ? QString() : QStringLiteral("Lock: ") + r.errorMessage();
        return m_error.isEmpty() && locked();
    }
    bool locked() const
    {
        return QDBusInterface(kSecrets, m_collection.path(), QStringLiteral("org.freedesktop.Secret.Collection"))
            .property("Locked")
            .toBool();
    }

private:
    SecretValue secret(const QByteArray& value) const { return {m_session, {}, value}; }

    QByteArray m_unlock;
    QDBusObjectPath m_session;
    QDBusObjectPath m_collection;
    QString m_error;
};

// The keyring's prompter is started by the bus: it shows on the test's desktop.
bool promptOn(const QString& display)
{
    qDBusRegisterMetaType<Attributes>();
    QDBusInterface bus(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                       QStringLiteral("org.freedesktop.DBus"));
    const QDBusMessage r = bus.call(QStringLiteral("UpdateActivationEnvironment"),
                                    QVariant::fromValue(Attributes{{QStringLiteral("DISPLAY"), display}}));
    return r.type() == QDBusMessage::ReplyMessage;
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
    ASSERT_TRUE(promptOn(x.display()));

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
        OwnKeyring keyring(unlockPassword);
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
