/*
 * Fallback for stores without asynchronous forms of their own: the virtual read or write runs
 * inside the call, and its result is posted to context.
 */
#include "platform/settings/CredentialStore.h"

#include <QMetaObject>
#include <QObject>

namespace pultora {

void CredentialStore::writeLater(const QString& key, const QByteArray& secret, QObject* context,
                                 std::function<void(const Result&)> done)
{
    const Result r = write(key, secret);
    // Queued explicitly: the default connection would run done right here when context lives in
    // this thread.
    QMetaObject::invokeMethod(context, [r, done = std::move(done)] { done(r); }, Qt::QueuedConnection);
}

void CredentialStore::readLater(const QString& key, QObject* context, std::function<void(const Result&)> done)
{
    const Result r = read(key);
    QMetaObject::invokeMethod(context, [r, done = std::move(done)] { done(r); }, Qt::QueuedConnection);
}

}
