// A message box that comes while no console window is active (the support
// mail's notice when the mail program fails) on a desktop with a window
// manager and the toolbar, which stays on top: the box shows in front of the
// toolbar, and once it is answered the menus open and the console closes.
#include "tests/desktop/DesktopConsole.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

namespace desktop {
namespace {

class MessageOwner : public DesktopConsole {
protected:
    void SetUp() override
    {
        DesktopConsole::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // No mail program works: xdg-email fails, but only once the test
        // lets it (a real one can take seconds). xdg-open writes down what it
        // was given; the help comes up in a window of another program, which
        // takes the focus as a browser does.
        const QByteArray go = dir.filePath("mail-fails").toUtf8();
        standIn("xdg-email", "#!/bin/sh\nwhile [ ! -e '" + go + "' ]; do sleep 0.1; done\nexit 3\n");
        standIn("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + dir.filePath("opened.txt").toUtf8() +
                                "'\ncase \"$1\" in mailto:*) ;; *) xmessage -title 'Help viewer' \"$1\" & ;; esac\n");
    }

    // An item of the toolbar's service menu, by its row: the menu button is
    // the fifth (2100, 6300 twips, 285 square).
    bool serviceCommand(quint64 toolbar, int row)
    {
        const QRect c = x.client(toolbar);
        if (!c.isValid() || !x.instantClick(c.topLeft() + QPoint(2100 / 15 + 9, 6300 / 15 + 9)))
            return false;
        if (!x.waitForMenu())
            return false;
        QStringList keys;
        for (int i = 0; i <= row; ++i)
            keys << QStringLiteral("Down");
        return x.type(keys + QStringList{QStringLiteral("Return")});
    }

    // A visible window titled like the console other than the main window,
    // waiting for it up to timeoutMs; 0 when none came.
    quint64 otherWindow(const QString& pattern, quint64 main, int timeoutMs = kLoadedMachineMs)
    {
        quint64 found = 0;
        waitFor([&] {
            QByteArray out;
            if (!x.xdotool({"search", "--onlyvisible", "--name", pattern}, &out))
                return false;
            for (const QByteArray& id : out.split('\n'))
                if (!id.trimmed().isEmpty() && id.trimmed().toULongLong() != main)
                    found = id.trimmed().toULongLong();
            return found != 0;
        }, timeoutMs);
        return found;
    }

    // The window manager's stacking order of its windows, bottom first.
    QList<quint64> stacking()
    {
        QByteArray out;
        x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}, &out);
        QList<quint64> ids;
        const int hash = out.indexOf('#');
        if (hash < 0)
            return ids;
        for (const QByteArray& id : out.mid(hash + 1).split(','))
            ids << id.trimmed().toULongLong(nullptr, 16);
        return ids;
    }
};

// Where the focus is when the mail program fails: in the help viewer (no
// console window is active, the box has no owner) or back on the port list.
enum class FocusOn { Help, PortList };

TEST_F(MessageOwner, TheSupportMailNoticeShowsInFrontOfTheToolbarAndLeavesTheMenusWorking)
{
    // The toolbar over the middle of the main window, where a box over it opens.
    writeSettings("ShowToolbar=1\r\n[ToolBar]\r\nLeft=1500\r\nTop=1500\r\n");
    for (const FocusOn focus : {FocusOn::Help, FocusOn::PortList}) {
        SCOPED_TRACE(int(focus));
        QFile::remove(dir.filePath("mail-fails"));
        const quint64 main = startConsole();
        ASSERT_NE(main, 0u);
        const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
        ASSERT_NE(toolbar, 0u);

        // The port list, the support mail (its program slow to fail), then F1 on the main window.
        ASSERT_TRUE(serviceCommand(toolbar, 2));
        const quint64 ports = x.findWindow(QStringLiteral("^Port list$"));
        ASSERT_NE(ports, 0u);
        ASSERT_TRUE(serviceCommand(toolbar, 1));
        ASSERT_TRUE(x.activate(main));
        ASSERT_TRUE(x.type({"F1"}));
        const quint64 help = x.findWindow(QStringLiteral("^Help viewer$"));
        ASSERT_NE(help, 0u);
        ASSERT_TRUE(waitFor([&] { return x.isActive(help); }));
        if (focus == FocusOn::PortList)
            ASSERT_TRUE(x.activate(ports));

        // The mail program fails: the notice is in front of the console's windows, the toolbar included.
        QFile go(dir.filePath("mail-fails"));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        const quint64 box = otherWindow(QStringLiteral("^Pultora"), main);
        ASSERT_NE(box, 0u) << "no notice";
        // The operator reaches for the toolbar: a click on its title bar, which the window manager takes.
        const QRect bar = x.frame(toolbar);
        ASSERT_TRUE(bar.isValid());
        ASSERT_TRUE(x.instantClick(bar.topLeft() + QPoint(30, 8)));
        QThread::msleep(300);
        ASSERT_TRUE(waitFor([&] {
            const QList<quint64> order = stacking();
            return order.contains(box) && order.contains(toolbar);
        }));
        const QList<quint64> order = stacking();
        for (const quint64 w : {main, ports, toolbar})
            EXPECT_GT(order.indexOf(box), order.indexOf(w)) << "notice below window " << w;

        // Answered: the menu bar opens (Help, About), so does the toolbar's
        // service menu (the port list again), and Alt+F4 ends the console.
        ASSERT_TRUE(x.activate(box));
        ASSERT_TRUE(x.type({"Return"}));
        ASSERT_TRUE(waitFor([&] { return x.wmState(box).isEmpty(); }));
        ASSERT_TRUE(x.activate(ports));
        ASSERT_TRUE(x.type({"alt+F4"}));
        ASSERT_TRUE(waitFor([&] { return x.wmState(ports).isEmpty(); }));
        ASSERT_TRUE(serviceCommand(toolbar, 2));
        EXPECT_NE(x.findWindow(QStringLiteral("^Port list$")), 0u) << "the service menu did not open";
        ASSERT_TRUE(x.activate(main));
        ASSERT_TRUE(x.type({"alt"}));
        ASSERT_TRUE(x.type({"Left", "Down", "Return"}));
        const quint64 about = otherWindow(QStringLiteral("^Pultora 2\\.0$"), main);
        EXPECT_NE(about, 0u) << "the menu bar did not open";
        if (about) {
            ASSERT_TRUE(x.activate(about));
            ASSERT_TRUE(x.type({"Return"}));
            ASSERT_TRUE(waitFor([&] { return x.wmState(about).isEmpty(); }));
        }
        ASSERT_TRUE(closeConsole(main));
        ASSERT_TRUE(x.xdotool({"windowkill", QString::number(help)}));
        ASSERT_TRUE(waitFor([&] { return x.wmState(help).isEmpty(); }));
    }
}

// The support request to the address in the settings, chosen from the
// toolbar's service menu: an address with an apostrophe reaches the mail
// program as it is written; one with a comma brings one message and no mail.
TEST_F(MessageOwner, TheSupportRequestTakesEveryDotAtomAddressAndNamesARefusedOne)
{
    const QString record = dir.filePath("mail.txt");
    standIn("xdg-email", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + ".part' && mv '" + record.toUtf8()
                          + ".part' '" + record.toUtf8() + "'\n");
    const struct { QByteArray address; bool refused; } cases[] = {
        {"o'brien@example.org", false},
        {"anna,berger@example.org", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.constData());
        QFile::remove(record);
        writeSettings("ShowToolbar=1\r\nSupportadr=" + c.address + "\r\n[ToolBar]\r\nLeft=1500\r\nTop=1500\r\n");
        const quint64 main = startConsole();
        ASSERT_NE(main, 0u);
        const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
        ASSERT_NE(toolbar, 0u);
        ASSERT_TRUE(serviceCommand(toolbar, 1));
        if (c.refused) {
            const quint64 box = otherWindow(QStringLiteral("^Pultora 2\\.0$"), main);
            ASSERT_NE(box, 0u) << "no message";
            const QImage shot = x.screenshot();
            const QString keep = qEnvironmentVariable("PULTORA_SCREENSHOTS");
            if (!keep.isEmpty() && !shot.isNull())
                shot.save(QDir(keep).filePath("support-address-refused.png"));
            ASSERT_TRUE(x.activate(box));
            ASSERT_TRUE(x.type({"Return"}));
            ASSERT_TRUE(waitFor([&] { return x.wmState(box).isEmpty(); }));
            // One message only, and no mail.
            EXPECT_EQ(otherWindow(QStringLiteral("^Pultora 2\\.0$"), main, 10000), 0u);
            EXPECT_FALSE(QFile::exists(record));
        } else {
            ASSERT_TRUE(waitFor([&] { return QFile::exists(record); })) << "no mail";
            QFile f(record);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().endsWith("\n" + c.address + "\n"));
        }
        ASSERT_TRUE(closeConsole(main));
    }
}

} // namespace
} // namespace desktop
