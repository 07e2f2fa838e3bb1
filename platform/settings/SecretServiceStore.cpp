#include "platform/settings/SecretServiceStore.h"

#include <QEventLoop>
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

}
