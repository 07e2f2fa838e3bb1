#pragma once

#include "platform/settings/CredentialStore.h"

#include <memory>

namespace pultora {

// The Secret Service, never with a plain-text fallback. Each call waits at
// most `timeoutMs` (a locked keyring may open a prompt that nobody answers)
// and runs a nested event loop meanwhile; writeLater runs none and gives up
// after the same time; readLater runs none and waits as long as the keyring
// does, which tells a refused unlock (Locked) from a missing entry.
// The keyring libraries are opened only by the first call: they live in the
// keyring module in `programDir` (empty: the folder of the executable). When
// the module cannot be opened, or the process has no session bus, every call
// answers Unavailable at once and says why.
class KeychainCredentialStore : public CredentialStore {
public:
    static constexpr int kDefaultTimeoutMs = 10000;

    explicit KeychainCredentialStore(QString service, int timeoutMs = kDefaultTimeoutMs,
                                     QString programDir = QString());
    ~KeychainCredentialStore() override;
    Result read(const QString& key) override;
    Result write(const QString& key, const QByteArray& secret) override;
    Result remove(const QString& key) override;
    void writeLater(const QString& key, const QByteArray& secret, QObject* context,
                    std::function<void(const Result&)> done) override;
    void readLater(const QString& key, QObject* context, std::function<void(const Result&)> done) override;

    // The module's file name, as the build makes it.
    static QString moduleFileName();

private:
    // The module's store, opened on the first call; null when it could not be
    // (m_loadError says why).
    CredentialStore* store();

    QString m_service;
    int m_timeoutMs;
    QString m_programDir;
    bool m_tried = false;
    std::unique_ptr<CredentialStore> m_store;
    QString m_loadError;
};

}
