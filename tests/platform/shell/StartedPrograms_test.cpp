// The programs this one starts, through either of its starters, get the
// session-bus variable as this process was started with it: a bus the process
// refused for itself stays refused only for itself.
#include "platform/contacts/QProcessStarter.h"
#include "platform/shell/XdgShell.h"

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

QByteArray asSeen(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? "set:" + qgetenv(name) : QByteArray("unset");
}

using Start = std::function<void(const QString& program, const QStringList& arguments)>;

} // namespace

TEST(StartedPrograms, GetTheBusVariableThisProcessWasStartedWith)
{
    // Nothing in this test program changed it before.
    const QByteArray startedWith = asSeen(kAddress);
    XdgShell shell;
    contacts::QProcessStarter starter;
    const std::pair<const char*, Start> starters[] = {
        {"shell", [&](const QString& p, const QStringList& a) { EXPECT_TRUE(shell.StartDetached(p, a)); }},
        {"starter", [&](const QString& p, const QStringList& a) { starter.start(p, a, [](bool, int) {}); }},
    };
    // What the process sets for itself: the refusal the program makes, or a bus of its own.
    const char* own[] = {"disabled:", "unix:path=/nonexistent/bus", nullptr};
    for (const auto& [name, start] : starters) {
        for (const char* value : own) {
            SCOPED_TRACE(std::string(name) + " " + (value ? value : "(unset)"));
            if (value)
                qputenv(kAddress, value);
            else
                qunsetenv(kAddress);
            QTemporaryDir dir;
            const QString out = dir.filePath("seen");
            start("/bin/sh", {"-c", kRecord, "sh", out});
            const QDeadlineTimer deadline(10000);
            while (!QFile::exists(out) && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QFile seen(out);
            ASSERT_TRUE(seen.open(QIODevice::ReadOnly)) << "the program did not run";
            EXPECT_EQ(seen.readAll().toStdString(), startedWith.toStdString());
        }
    }
    if (startedWith == "unset")
        qunsetenv(kAddress);
    else
        qputenv(kAddress, startedWith.mid(4));
}
