#include "platform/settings/SecretServiceStore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace pultora {

namespace {

using Status = CredentialStore::Status;

// The job's answer as a result.
CredentialStore::Result resultOf(QKeychain::Job* job)
{
    CredentialStore::Result r;
    switch (job->error()) {
    case QKeychain::NoError:
        r.status = Status::Ok;
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job))
            r.secret = read->binaryData();
        break;
    case QKeychain::EntryNotFound:
        r.status = Status::NotFound;
        r.error = job->errorString();
        break;
    default:
        r.status = Status::Unavailable;
        r.error = job->errorString();
        break;
    }
    return r;
}

CredentialStore::Result timedOut()
{
    return {Status::Unavailable, {}, QStringLiteral("The secret service did not answer in time")};
}

// Whether the entry lies in a keyring that is locked, asked of the Secret
// Service without a prompt; then gets the answer through context's event loop.
// The attributes are those under which QtKeychain keeps an entry.
void whetherLocked(const QString& service, const QString& key, QObject* context, std::function<void(bool)> then)
{
    using Attributes = QMap<QString, QString>;
    qDBusRegisterMetaType<Attributes>();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
    call << QVariant::fromValue(Attributes{{QStringLiteral("server"), service}, {QStringLiteral("user"), key}});
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, then = std::move(then)] {
        watcher->deleteLater();
        const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> reply = *watcher;
        then(!reply.isError() && !reply.argumentAt<1>().isEmpty());
    });
}

// Runs the job to its end or to the time-out. A job that times out is left to
// finish on its own and delete itself; its answer is not used.
CredentialStore::Result run(QKeychain::Job* job, int timeoutMs)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    job->start();
    if (!finished)
        loop.exec();
    if (!finished) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        return timedOut();
    }
    const CredentialStore::Result r = resultOf(job);
    job->deleteLater();
    return r;
}

} // namespace

SecretServiceStore::SecretServiceStore(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

CredentialStore::Result SecretServiceStore::read(const QString& key)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    return run(job, m_timeoutMs);
}

CredentialStore::Result SecretServiceStore::write(const QString& key, const QByteArray& secret)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setBinaryData(secret);
    return run(job, m_timeoutMs);
}

CredentialStore::Result SecretServiceStore::remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    return run(job, m_timeoutMs);
}

void SecretServiceStore::writeLater(const QString& key, const QByteArray& secret, QObject* context,
                                         std::function<void(const Result&)> done)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setBinaryData(secret);
    // Whichever comes first, the answer or the time-out, is the result; a
    // prompt nobody answers then holds nothing up.
    auto answered = std::make_shared<bool>(false);
    auto finish = [answered, done](const Result& r) {
        if (*answered)
            return;
        *answered = true;
        done(r);
    };
    QObject::connect(job, &QKeychain::Job::finished, context, [finish, job] { finish(resultOf(job)); });
    QTimer::singleShot(m_timeoutMs, context, [finish] { finish(timedOut()); });
    job->start();
}

void SecretServiceStore::readLater(const QString& key, QObject* context, std::function<void(const Result&)> done)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    const QString service = m_service;
    QObject::connect(job, &QKeychain::Job::finished, context, [job, service, key, context, done] {
        const Result r = resultOf(job);
        if (r.status != Status::NotFound) {
            done(r);
            return;
        }
        // A keyring whose owner refused to unlock it reads as one without the
        // entry; the service tells the two apart.
        whetherLocked(service, key, context, [r, done](bool locked) {
            done(locked ? Result{Status::Locked, {}, QStringLiteral("The keyring that holds it stayed locked")} : r);
        });
    });
    job->start();
}

}
