#pragma once

#include "platform/settings/CredentialStore.h"

namespace pultora {

// The Secret Service through QtKeychain, never with its plain-text fallback.
// Each call waits at most `timeoutMs` (a locked keyring may open a prompt
// that nobody answers) and runs a nested event loop meanwhile; writeLater
// runs none and gives up after the same time; readLater runs none and waits
// as long as the keyring does. Lives in the keyring module only; the program
// reaches it through KeychainCredentialStore.
class SecretServiceStore : public CredentialStore {
public:
    SecretServiceStore(QString service, int timeoutMs);
    Result read(const QString& key) override;
    Result write(const QString& key, const QByteArray& secret) override;
    Result remove(const QString& key) override;
    void writeLater(const QString& key, const QByteArray& secret, QObject* context,
                    std::function<void(const Result&)> done) override;
    void readLater(const QString& key, QObject* context, std::function<void(const Result&)> done) override;
private:
    QString m_service;
    int m_timeoutMs;
};

}
