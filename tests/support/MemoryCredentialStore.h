#pragma once

#include "platform/settings/CredentialStore.h"

#include <QMap>

namespace pultora {

// An in-memory credential store for tests; `available` false answers as a
// machine without a secret service does.
class MemoryCredentialStore : public CredentialStore {
public:
    Result read(const QString& key) override;
    Result write(const QString& key, const QByteArray& secret) override;
    Result remove(const QString& key) override;

    bool available = true;
    QMap<QString, QByteArray> secrets;
    int writes = 0;
};

}
