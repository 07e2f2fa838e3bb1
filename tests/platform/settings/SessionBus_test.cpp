#include "platform/settings/SessionBus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

// Sets the two variables for one case and puts them back after it.
class BusEnvironment {
public:
    BusEnvironment(const char* address, const QString& runtime)
        : m_address(qgetenv("DBUS_SESSION_BUS_ADDRESS")), m_runtime(qgetenv("XDG_RUNTIME_DIR")),
          m_asStarted(qgetenv(SessionBusAsStarted))
    {
        set("DBUS_SESSION_BUS_ADDRESS", address ? QByteArray(address) : QByteArray());
        set("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    ~BusEnvironment()
    {
        set("DBUS_SESSION_BUS_ADDRESS", m_address);
        set("XDG_RUNTIME_DIR", m_runtime);
        set(SessionBusAsStarted, m_asStarted);
    }

private:
    static void set(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_address, m_runtime, m_asStarted;
};

} // namespace

// Where the bus libraries would find a session bus without launching one:
// the variable names it, or a session keeps its user bus in the runtime
// folder. "disabled:" is a bus refused on purpose, as the program sets it.
TEST(SessionBus, NamedByTheVariableOrTheUserBusOfTheRuntimeFolder)
{
    QTemporaryDir withBus, withoutBus;
    QFile socket(withBus.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    struct Case {
        const char* address;   // nullptr: not set
        QString runtime;
        bool named;
    };
    const Case cases[] = {
        {nullptr, withoutBus.path(), false},
        {nullptr, QString(), false},
        {"", withoutBus.path(), false},
        {"disabled:", withoutBus.path(), false},
        {"disabled:", withBus.path(), false},
        {nullptr, withBus.path(), true},
        {"unix:path=/run/user/1000/bus", withoutBus.path(), true},
    };
    for (const Case& c : cases) {
        BusEnvironment env(c.address, c.runtime);
        EXPECT_EQ(SessionBusNamed(), c.named) << (c.address ? c.address : "(unset)") << " " << c.runtime.toStdString();
        // Without one, the program's bus library is told there is none.
        KeepFromLaunchingASessionBus();
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), c.named ? QByteArray(c.address ? c.address : "") : "disabled:");
        EXPECT_EQ(SessionBusNamed(), c.named);
    }
}
