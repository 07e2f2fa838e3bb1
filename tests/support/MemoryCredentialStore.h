#pragma once

#include "platform/settings/CredentialStore.h"

#include <QList>
#include <QMap>
#include <QPointer>

namespace pultora {

// An in-memory credential store for tests; `available` false answers as a
// machine without a secret service does.
class MemoryCredentialStore : public CredentialStore {
public:
    Result read(const QString& key) override;
    Result write(const QString& key, const QByteArray& secret) override;
    Result remove(const QString& key) override;
    // With holdReads set, as a keyring that asks its owner to unlock it: the
    // read waits until the test answers it.
    void readLater(const QString& key, QObject* context, std::function<void(const Result&)> done) override;
    // Answers every held read: with what read gives now (the owner unlocked),
    // or with the result given (Locked: the owner refused).
    void answerReads();
    void answerReads(const Result& r);

    bool available = true;
    bool holdReads = false;
    QMap<QString, QByteArray> secrets;
    int writes = 0;
    struct HeldRead {
        QString key;
        QPointer<QObject> context;
        std::function<void(const Result&)> done;
    };
    QList<HeldRead> heldReads;
};

}
