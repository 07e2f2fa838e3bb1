#pragma once

#include <QByteArray>
#include <QString>

namespace pultora {

// The user's protected credential storage: secrets by key, never in a plain file.
class CredentialStore {
public:
    enum class Status { Ok, NotFound, Unavailable };
    struct Result {
        Status status = Status::Unavailable;
        QByteArray secret;   // for a read that answered Ok
        QString error;       // why it did not answer Ok
        bool ok() const { return status == Status::Ok; }
    };
    virtual ~CredentialStore() = default;
    virtual Result read(const QString& key) = 0;
    virtual Result write(const QString& key, const QByteArray& secret) = 0;
    virtual Result remove(const QString& key) = 0;
};

}
