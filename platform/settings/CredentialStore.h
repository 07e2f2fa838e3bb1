#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

namespace pultora {

// The user's protected credential storage: secrets by key, never in a plain file.
class CredentialStore {
public:
    // Locked: the entry is there, in a keyring that stayed locked (its owner
    // refused to unlock it).
    enum class Status { Ok, NotFound, Locked, Unavailable };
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

    // Starts a write and returns at once, running no event loop; done gets
    // the result through context's event loop once it has arrived (never
    // within this call) and is dropped when context is gone first. This
    // form writes at once and delivers the result later.
    virtual void writeLater(const QString& key, const QByteArray& secret, QObject* context,
                            std::function<void(const Result&)> done);
    // Starts a read and returns at once, running no event loop; done gets the
    // answer through context's event loop whenever it arrives (never within
    // this call) and is dropped when context is gone first. It sets no time
    // limit: a keyring that asks its owner to unlock it answers once the owner
    // did. This form reads at once and delivers the answer later.
    virtual void readLater(const QString& key, QObject* context, std::function<void(const Result&)> done);
};

}
