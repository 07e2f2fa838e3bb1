#include "platform/settings/KeychainCredentialStore.h"

#include "platform/module/ProgramModule.h"
#include "platform/settings/KeychainModule.h"
#include "platform/settings/SessionBus.h"

#include <QDir>

namespace pultora {

KeychainCredentialStore::KeychainCredentialStore(QString service, int timeoutMs, QString programDir)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs), m_programDir(std::move(programDir))
{
}

// Out of line: the module's store is deleted through its own destructor.
KeychainCredentialStore::~KeychainCredentialStore() = default;

QString KeychainCredentialStore::moduleFileName()
{
    return QStringLiteral(PULTORA_KEYCHAIN_MODULE);
}

CredentialStore* KeychainCredentialStore::store()
{
    if (m_tried)
        return m_store.get();
    m_tried = true;
    const QString dir = m_programDir.isEmpty() ? module::programFolder() : m_programDir;
    const QString path = QDir(dir).absoluteFilePath(moduleFileName());
    QByteArray why;
    auto factory = reinterpret_cast<keychain::Factory>(module::openFunction(path, keychain::kFactoryName, &why));
    if (!factory) {
        m_loadError = QStringLiteral("The secret service library cannot be loaded: ") + QString::fromLocal8Bit(why);
        return nullptr;
    }
    // Asked without a session bus, the bus library launches one for the
    // display, and through it the keyring daemon: both outlive the console,
    // and the first answer takes the whole time-out. No bus, no keyring.
    if (!SessionBusNamed()) {
        m_loadError = QStringLiteral("No session bus: no keyring runs");
        return nullptr;
    }
    m_store.reset(factory(keychain::kModuleVersion, m_service, m_timeoutMs));
    if (!m_store)
        m_loadError = QStringLiteral("The secret service library %1 is from another build of the program").arg(path);
    return m_store.get();
}

CredentialStore::Result KeychainCredentialStore::read(const QString& key)
{
    if (CredentialStore* s = store())
        return s->read(key);
    return {Status::Unavailable, {}, m_loadError};
}

CredentialStore::Result KeychainCredentialStore::write(const QString& key, const QByteArray& secret)
{
    if (CredentialStore* s = store())
        return s->write(key, secret);
    return {Status::Unavailable, {}, m_loadError};
}

CredentialStore::Result KeychainCredentialStore::remove(const QString& key)
{
    if (CredentialStore* s = store())
        return s->remove(key);
    return {Status::Unavailable, {}, m_loadError};
}

void KeychainCredentialStore::writeLater(const QString& key, const QByteArray& secret, QObject* context,
                                         std::function<void(const Result&)> done)
{
    if (CredentialStore* s = store())
        s->writeLater(key, secret, context, std::move(done));
    else
        CredentialStore::writeLater(key, secret, context, std::move(done));   // the failed write, through the event loop
}

void KeychainCredentialStore::readLater(const QString& key, QObject* context,
                                        std::function<void(const Result&)> done)
{
    if (CredentialStore* s = store())
        s->readLater(key, context, std::move(done));
    else
        CredentialStore::readLater(key, context, std::move(done));   // the failed read, through the event loop
}

}
