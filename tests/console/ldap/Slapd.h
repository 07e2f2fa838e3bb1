#pragma once
// A throwaway OpenLDAP server for tests and benchmarks: slapd on a free
// loopback port with a configuration of its own in a temporary folder (the
// core, cosine and inetOrgPerson schemas and a small one that adds
// "company"), the suffix dc=example,dc=org and the entries of an LDIF text
// loaded with slapadd before it starts. Stopped when the object goes.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace pultora::fixture {

class Slapd {
public:
    static constexpr const char* kSuffix = "dc=example,dc=org";

    Slapd() = default;
    Slapd(const Slapd&) = delete;
    Slapd& operator=(const Slapd&) = delete;
    ~Slapd();

    // Loads the suffix entry, ou=people below it, then ldif, and starts the
    // server. False, with the reason in error(), when it cannot.
    bool start(const QByteArray& ldif);
    void stop();

    int port() const { return m_port; }
    QString error() const { return m_error; }

    // An entry below ou=people (object classes inetOrgPerson and
    // companyMember) with the attribute values in order, values in UTF-8.
    static QByteArray person(const QByteArray& cn, const QList<QPair<QByteArray, QByteArray>>& values);

private:
    bool writeConfig();
    bool load(const QByteArray& ldif);
    bool launch();

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_slapd;
    int m_port = 0;
    QString m_error;
};

// A loopback port on which nothing listens.
int ClosedPort();

// A loopback port whose connection attempts hang: it listens, but its
// queue of connections is full and never taken.
class HangingPort {
public:
    HangingPort();
    ~HangingPort();
    HangingPort(const HangingPort&) = delete;
    HangingPort& operator=(const HangingPort&) = delete;
    int port() const { return m_port; }

private:
    int m_listener = -1;
    QList<int> m_queued;
    int m_port = 0;
};

} // namespace pultora::fixture
