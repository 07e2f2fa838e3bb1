// The programs this one starts, through either of its starters, get the
// session-bus variable as this process was started with it: a bus the process
// refused for itself stays refused only for itself. Tried as an operator runs
// the console: an ordinary user, the process made non-dumpable (which takes
// its start environment in /proc away from it) after the no-bus rule ran.
#include "platform/contacts/QProcessStarter.h"
#include "platform/settings/CoreDumps.h"
#include "platform/settings/SessionBus.h"
#include "platform/shell/XdgShell.h"
#include "tests/support/OrdinaryUser.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

const char kAddress[] = "DBUS_SESSION_BUS_ADDRESS";

// The variable as a started shell sees it.
const char kRecord[] = "if [ -n \"${DBUS_SESSION_BUS_ADDRESS+x}\" ]; then v=\"set:$DBUS_SESSION_BUS_ADDRESS\"; "
                       "else v=unset; fi; printf '%s' \"$v\" > \"$1.part\" && mv \"$1.part\" \"$1\"";

using Start = std::function<void(const QString& program, const QStringList& arguments)>;

// What a program started through `start` finds in the variable.
QByteArray seenBy(const Start& start)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("seen");
    start("/bin/sh", {"-c", kRecord, "sh", out});
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(out) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QFile seen(out);
    return seen.open(QIODevice::ReadOnly) ? seen.readAll() : QByteArray("(the program did not run)");
}

} // namespace

TEST(StartedPrograms, GetTheBusVariableThisProcessWasStartedWith)
{
    struct Case {
        const char* address;   // as the process was started; nullptr: unset
        const char* seen;
    };
    const Case cases[] = {
        {nullptr, "unset"},
        {"", "set:"},
        {"disabled:", "set:disabled:"},
        {"unix:path=/nonexistent/bus", "set:unix:path=/nonexistent/bus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address ? c.address : "(unset)");
        // Each case a process of its own, as each start of the program is.
        test::AsOrdinaryUser([&] {
            if (c.address)
                qputenv(kAddress, c.address);
            else
                qunsetenv(kAddress);
            KeepFromLaunchingASessionBus();
            ASSERT_TRUE(KeepOutOfCoreDumps());
            ASSERT_FALSE(Dumpable());

            XdgShell shell;
            contacts::QProcessStarter starter;
            const std::pair<const char*, Start> starters[] = {
                {"shell", [&](const QString& p, const QStringList& a) { EXPECT_TRUE(shell.StartDetached(p, a)); }},
                {"starter", [&](const QString& p, const QStringList& a) { starter.start(p, a, [](bool, int) {}); }},
            };
            for (const auto& [name, start] : starters)
                EXPECT_EQ(seenBy(start).toStdString(), c.seen) << name;
        });
    }
}
