#pragma once
// A keyring of a test's own in the session's gnome-keyring, beside the login
// keyring that other tests use: created with a password the test knows,
// holding entries as QtKeychain keeps them, and locked on request. Deleted
// with the object. Needs the session bus (scripts/with-keyring.sh).
#include <QByteArray>
#include <QDBusObjectPath>
#include <QString>

namespace pultora::testing {

class OwnKeyring {
public:
    explicit OwnKeyring(const QByteArray& unlockPassword);
    ~OwnKeyring();
    OwnKeyring(const OwnKeyring&) = delete;
    OwnKeyring& operator=(const OwnKeyring&) = delete;

    // Why the last step failed; empty when it did not.
    QString error() const { return m_error; }
    // The entry QtKeychain reads for (service, key).
    bool store(const QString& service, const QString& key, const QByteArray& bytes);
    bool lock();
    bool locked() const;

    // The programs the session bus starts (the keyring's prompter) show on this display.
    static bool PromptsOn(const QString& display);
    // Dismisses every prompt the keyring has open, as its Cancel does; the number dismissed.
    static int DismissPrompts();

private:
    QDBusObjectPath m_session;
    QDBusObjectPath m_collection;
    QString m_error;
};

} // namespace pultora::testing
