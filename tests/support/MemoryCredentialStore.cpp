/*
 * Answers from a map, after checking the available flag, so an unavailable store never reveals
 * whether a key exists. Delayed reads either go straight to the base class or wait in heldReads
 * until one of the answerReads functions empties that list.
 */
#include "tests/support/MemoryCredentialStore.h"

#include <utility>

namespace pultora {

namespace {
CredentialStore::Result unavailable()
{
    return {CredentialStore::Status::Unavailable, {}, QStringLiteral("No secret service")};
}
}

CredentialStore::Result MemoryCredentialStore::read(const QString& key)
{
    if (!available)
        return unavailable();
    if (!secrets.contains(key))
        return {Status::NotFound, {}, QStringLiteral("No such entry")};
    return {Status::Ok, secrets.value(key), {}};
}

CredentialStore::Result MemoryCredentialStore::write(const QString& key, const QByteArray& secret)
{
    // Counted before the check, so refused attempts are included.
    ++writes;
    if (!available)
        return unavailable();
    secrets.insert(key, secret);
    return {Status::Ok, {}, {}};
}

CredentialStore::Result MemoryCredentialStore::remove(const QString& key)
{
    if (!available)
        return unavailable();
    if (secrets.remove(key) == 0)
        return {Status::NotFound, {}, QStringLiteral("No such entry")};
    return {Status::Ok, {}, {}};
}

void MemoryCredentialStore::readLater(const QString& key, QObject* context, std::function<void(const Result&)> done)
{
    if (!holdReads) {
        CredentialStore::readLater(key, context, std::move(done));
        return;
    }
    heldReads.append({key, context, std::move(done)});
}

void MemoryCredentialStore::answerReads()
{
    // The list is emptied before the first callback runs, so a callback that asks for another held
    // read queues it for the next round instead of changing the list being walked. Each key is
    // looked up only now, and a read whose context is gone is dropped.
    for (const HeldRead& h : std::exchange(heldReads, {}))
        if (h.context)
            h.done(read(h.key));
}

void MemoryCredentialStore::answerReads(const Result& r)
{
    // The map is not consulted here: every waiting read gets the same result.
    for (const HeldRead& h : std::exchange(heldReads, {}))
        if (h.context)
            h.done(r);
}

}
