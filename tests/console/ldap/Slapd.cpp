/*
 * Runs a real slapd with its own data for tests, and supplies loopback ports that are closed or
 * hang. A start goes through three steps in a fixed order: write the schema and slapd.conf, fill
 * the database offline with slapadd, then launch the server and wait until it accepts a
 * connection. The steps share one temporary folder, and the first to fail puts its reason in
 * m_error and stops the rest.
 */
#include "Slapd.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pultora::fixture {
namespace {

constexpr const char* kSchemaDir = "/etc/ldap/schema";
constexpr const char* kModuleDir = "/usr/lib/ldap";

// An attribute for a person's company, which the standard schemas lack.
// The numbers are from the arc set aside for documentation.
constexpr const char* kCompanySchema =
    "attributetype ( 1.3.6.1.4.1.32473.1.1.1 NAME 'company'\n"
    "  EQUALITY caseIgnoreMatch SUBSTR caseIgnoreSubstringsMatch\n"
    "  SYNTAX 1.3.6.1.4.1.1466.115.121.1.15 )\n"
    "objectclass ( 1.3.6.1.4.1.32473.1.2.1 NAME 'companyMember' AUXILIARY MAY company )\n";

// Binding to port 0 lets the system pick a free port. The listener closes when probe goes out of
// scope, so the caller gets a number that nothing holds; 0 means the bind failed.
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

int ClosedPort() { return freePort(); }

HangingPort::HangingPort()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // sin_port is still 0, so bind lets the kernel choose; getsockname writes the chosen port back
    // into a, which the clients below connect to. If a step fails, port() stays 0.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(m_listener, 0) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return;
    m_port = ntohs(a.sin_port);
    // A queue of length 0 holds one connection; the kernel drops the
    // handshakes of any further one, which then waits.
    for (int i = 0; i < 3; ++i) {
        // Non-blocking, so that connect returns at once even when the handshake cannot complete.
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        m_queued << s;
    }
}

HangingPort::~HangingPort()
{
    for (int s : m_queued)
        ::close(s);
    if (m_listener >= 0)
        ::close(m_listener);
}

// The body runs before the members are destroyed, so the server is stopped before m_dir removes
// its database.
Slapd::~Slapd() { stop(); }

QByteArray Slapd::person(const QByteArray& cn, const QList<QPair<QByteArray, QByteArray>>& values)
{
    QByteArray e = "dn: cn=" + cn + ",ou=people," + kSuffix + "\n"
                   "objectClass: inetOrgPerson\nobjectClass: companyMember\ncn: " + cn + "\n";
    for (const auto& [name, value] : values) {
        // LDIF carries a value beyond plain ASCII in base 64.
        const bool plain = std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        // Bytes from 0x80 up fail the test above whether char is signed or not: "Müller" contains
        // C3 BC and is written as ":: TcO8bGxlcg==".
        e += plain ? name + ": " + value + "\n" : name + ":: " + value.toBase64() + "\n";
    }
    return e + "\n";
}

bool Slapd::writeConfig()
{
    const QString dir = m_dir.path();
    // slapadd and slapd both read this file, so they agree on schemas, suffix and database folder.
    // maxsize is 10 * 1024 * 1024 bytes.
    const QByteArray conf = "include " + QByteArray(kSchemaDir) + "/core.schema\n"
                            "include " + QByteArray(kSchemaDir) + "/cosine.schema\n"
                            "include " + QByteArray(kSchemaDir) + "/inetorgperson.schema\n"
                            "include " + dir.toUtf8() + "/company.schema\n"
                            "pidfile " + dir.toUtf8() + "/slapd.pid\n"
                            "modulepath " + kModuleDir + "\n"
                            "moduleload back_mdb\n"
                            "database mdb\n"
                            "maxsize 10485760\n"
                            "suffix \"" + kSuffix + "\"\n"
                            "rootdn \"cn=admin," + kSuffix + "\"\n"
                            "directory " + dir.toUtf8() + "/db\n";
    if (!m_dir.isValid() || !QDir(dir).mkpath("db") || !writeFile(dir + "/company.schema", kCompanySchema) ||
        !writeFile(dir + "/slapd.conf", conf)) {
        m_error = "cannot write the configuration in " + dir;
        return false;
    }
    return true;
}

bool Slapd::load(const QByteArray& ldif)
{
    // slapadd expects parents before children: first the suffix, then ou=people, then the caller's
    // entries below them.
    const QByteArray all = "dn: " + QByteArray(kSuffix) + "\nobjectClass: dcObject\nobjectClass: organization\n"
                           "o: Example\ndc: example\n\n"
                           "dn: ou=people," + kSuffix + "\nobjectClass: organizationalUnit\nou: people\n\n" + ldif;
    const QString file = m_dir.path() + "/data.ldif";
    if (!writeFile(file, all)) {
        m_error = "cannot write " + file;
        return false;
    }
    QProcess slapadd;
    slapadd.setProcessChannelMode(QProcess::MergedChannels);
    slapadd.start("/usr/sbin/slapadd", {"-q", "-f", m_dir.path() + "/slapd.conf", "-l", file});
    // A slapadd that cannot be started also ends up here, with errorString() giving the reason.
    if (!slapadd.waitForFinished(30000) || slapadd.exitStatus() != QProcess::NormalExit || slapadd.exitCode() != 0) {
        m_error = "slapadd failed: " + QString::fromLocal8Bit(slapadd.readAll()) + slapadd.errorString();
        return false;
    }
    return true;
}

bool Slapd::launch()
{
    // Another program may take the port between the probe and the start: try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freePort();
        m_slapd = std::make_unique<QProcess>();
        m_slapd->setProcessChannelMode(QProcess::MergedChannels);
        // A test that crashes must not leave its server running.
        m_slapd->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // With -d, even at level 0, slapd stays in the foreground. Otherwise it would detach, and
        // m_slapd would no longer track the process that stop() must end.
        m_slapd->start("/usr/sbin/slapd", {"-d", "0", "-h", QString("ldap://127.0.0.1:%1/").arg(m_port), "-f",
                                           m_dir.path() + "/slapd.conf"});
        if (!m_slapd->waitForStarted(5000)) {
            m_error = "slapd does not start: " + m_slapd->errorString();
            return false;
        }
        // A started process need not be listening yet, so connect repeatedly until one attempt
        // succeeds.
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_slapd->state() == QProcess::Running) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(m_port));
            if (probe.waitForConnected(200))
                return true;
            QThread::msleep(10);
        }
        m_error = "slapd does not listen: " + QString::fromLocal8Bit(m_slapd->readAll());
        stop();
    }
    return false;
}

bool Slapd::start(const QByteArray& ldif) { return writeConfig() && load(ldif) && launch(); }

void Slapd::stop()
{
    if (!m_slapd)
        return;
    // SIGTERM lets slapd close its database in order; kill() is for one still running after 5 s.
    // The reset makes a second stop() do nothing.
    if (m_slapd->state() != QProcess::NotRunning) {
        m_slapd->terminate();
        if (!m_slapd->waitForFinished(5000)) {
            m_slapd->kill();
            m_slapd->waitForFinished(5000);
        }
    }
    m_slapd.reset();
}

} // namespace pultora::fixture
