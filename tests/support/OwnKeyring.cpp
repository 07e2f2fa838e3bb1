/*
 * Creates a throwaway keyring through the Secret Service on the session bus, puts entries in it,
 * locks it and deletes it again. The constructor opens a session and then creates the collection;
 * store() needs both paths, lock() and locked() only the collection's, and the destructor deletes
 * what was created. The constructor, store() and lock() leave their outcome in m_error. The two
 * static functions deal with the keyring's prompts and need no object.
 */
#include "tests/support/OwnKeyring.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QMap>
#include <QRegularExpression>

namespace {

// A secret as the Secret Service carries it: (session, parameters, value, content type).
struct SecretValue {
    // The members cross the bus in this order, as the D-Bus structure (oayays), so both streaming
    // operators must keep to it.
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType = QStringLiteral("text/plain");
};

} // namespace

// The macro specialises a Qt template and has to stand outside any namespace, so the unnamed one
// is closed before it and reopened after.
Q_DECLARE_METATYPE(SecretValue)

namespace {

QDBusArgument& operator<<(QDBusArgument& a, const SecretValue& s)
{
    a.beginStructure();
    a << s.session << s.parameters << s.value << s.contentType;
    a.endStructure();
    return a;
}

// No secret is read back here, but qDBusRegisterMetaType needs both operators for a type.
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
const QString kPromptPath = QStringLiteral("/org/freedesktop/secrets/prompt");

// Must run before either type goes into a call, since QtDBus cannot marshal a type it does not
// know. Registering again does no harm, so the constructor and PromptsOn() both call it.
void registerTypes()
{
    qDBusRegisterMetaType<SecretValue>();
    qDBusRegisterMetaType<Attributes>();
}

// An empty result means success. An error reply to Lock gives "Lock: " followed by the bus's
// message.
QString failure(const char* step, const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage ? QString()
                                                      : QLatin1String(step) + QStringLiteral(": ") + reply.errorMessage();
}

} // namespace

namespace pultora::testing {

OwnKeyring::OwnKeyring(const QByteArray& unlockPassword)
{
    registerTypes();
    QDBusInterface service(kSecrets, kServicePath, QStringLiteral("org.freedesktop.Secret.Service"));
    // The plain algorithm has no key exchange: secrets cross the bus unencrypted. The reply holds
    // the algorithm's output first and the session's path second.
    const QDBusMessage opened = service.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                                             QVariant::fromValue(QDBusVariant(QString())));
    m_error = failure("OpenSession", opened);
    if (!m_error.isEmpty() || opened.arguments().size() != 2)
        return;
    m_session = opened.arguments()[1].value<QDBusObjectPath>();
    QDBusInterface internal(kSecrets, kServicePath,
                            QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"));
    // The password travels as a secret of the session, so the session must be open by now. Unlike
    // the standard CreateCollection, this gnome-keyring call takes the password from the caller
    // and does not prompt for it.
    const QDBusReply<QDBusObjectPath> made = internal.call(
        QStringLiteral("CreateWithMasterPassword"),
        QVariantMap{{QStringLiteral("org.freedesktop.Secret.Collection.Label"), QStringLiteral("Pultora test")}},
        QVariant::fromValue(SecretValue{m_session, {}, unlockPassword}));
    if (!made.isValid()) {
        m_error = QStringLiteral("CreateWithMasterPassword: ") + made.error().message();
        return;
    }
    m_collection = made.value();
}

OwnKeyring::~OwnKeyring()
{
    // The path is still empty when the constructor gave up early; then there is nothing to delete.
    if (!m_collection.path().isEmpty())
        QDBusInterface(kSecrets, m_collection.path(), QStringLiteral("org.freedesktop.Secret.Collection"))
            .call(QStringLiteral("Delete"));
}

bool OwnKeyring::store(const QString& service, const QString& key, const QByteArray& bytes)
{
    // QtKeychain keeps bytes base64, under these attributes of its schema.
    const Attributes attributes{{QStringLiteral("server"), service},
                                {QStringLiteral("user"), key},
                                {QStringLiteral("type"), QStringLiteral("base64")},
                                {QStringLiteral("xdg:schema"), QStringLiteral("org.qt.keychain")}};
    QDBusInterface collection(kSecrets, m_collection.path(), QStringLiteral("org.freedesktop.Secret.Collection"));
    // The final true asks for an item with the same attributes to be replaced, so storing a key
    // twice keeps the later value. The secret itself is base64 text, as the type attribute
    // announces: the bytes "ab" go in as "YWI=".
    m_error = failure(
        "CreateItem",
        collection.call(QStringLiteral("CreateItem"),
                        QVariantMap{{QStringLiteral("org.freedesktop.Secret.Item.Label"), service},
                                    {QStringLiteral("org.freedesktop.Secret.Item.Attributes"),
                                     QVariant::fromValue(attributes)}},
                        QVariant::fromValue(SecretValue{m_session, {}, bytes.toBase64()}), true));
    return m_error.isEmpty();
}

bool OwnKeyring::lock()
{
    QDBusInterface service(kSecrets, kServicePath, QStringLiteral("org.freedesktop.Secret.Service"));
    m_error = failure("Lock", service.call(QStringLiteral("Lock"), QVariant::fromValue(QList<QDBusObjectPath>{m_collection})));
    // A Lock reply may name a prompt rather than the locked object, so a reply without an error is
    // not proof; the state is read back.
    return m_error.isEmpty() && locked();
}

bool OwnKeyring::locked() const
{
    // Asked of the service on each call. A failed read gives an invalid QVariant and so false.
    return QDBusInterface(kSecrets, m_collection.path(), QStringLiteral("org.freedesktop.Secret.Collection"))
        .property("Locked")
        .toBool();
}

bool OwnKeyring::PromptsOn(const QString& display)
{
    registerTypes();
    QDBusInterface bus(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                       QStringLiteral("org.freedesktop.DBus"));
    // The bus daemon passes this environment to services it starts from now on; a prompter already
    // running keeps its old display.
    return failure("UpdateActivationEnvironment",
                   bus.call(QStringLiteral("UpdateActivationEnvironment"),
                            QVariant::fromValue(Attributes{{QStringLiteral("DISPLAY"), display}})))
        .isEmpty();
}

int OwnKeyring::DismissPrompts()
{
    // Open prompts are child nodes of the prompt path, so introspection lists them: a node named
    // "u3" is dismissed at /org/freedesktop/secrets/prompt/u3.
    const QDBusReply<QString> xml = QDBusInterface(kSecrets, kPromptPath, QStringLiteral("org.freedesktop.DBus.Introspectable"))
                                        .call(QStringLiteral("Introspect"));
    if (!xml.isValid())
        return 0;
    int dismissed = 0;
    static const QRegularExpression node(QStringLiteral("<node name=\"([^\"]+)\""));
    for (auto m = node.globalMatch(xml.value()); m.hasNext();) {
        const QDBusMessage r = QDBusInterface(kSecrets, kPromptPath + QLatin1Char('/') + m.next().captured(1),
                                              QStringLiteral("org.freedesktop.Secret.Prompt"))
                                   .call(QStringLiteral("Dismiss"));
        // Adds 1 for a reply and 0 for an error, as when a prompt has closed since it was listed.
        dismissed += r.type() == QDBusMessage::ReplyMessage;
    }
    return dismissed;
}

} // namespace pultora::testing
