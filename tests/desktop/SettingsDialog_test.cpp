// The settings dialog of the real console, opened with Ctrl+F12 and typed at
// through the X server: F1 on each page opens the help at that page's topic,
// and a new password that no keyring takes (the console runs without a
// session bus) serves the run without being written, and is said once.
#include "tests/desktop/DesktopConsole.h"

#include <QDir>
#include <QFile>

namespace desktop {
namespace {

using List = QList<QByteArray>;

class SettingsDialogDesk : public DesktopConsole {
protected:
    void SetUp() override
    {
        DesktopConsole::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The help is opened through xdg-open: a stand-in on the path records what it was given.
        standIn("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + dir.filePath("opened.txt").toUtf8() + "'\n");
    }

    List opened() const
    {
        QFile f(dir.filePath("opened.txt"));
        List lines;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty())
                    lines << line;
        return lines;
    }

    // The window other than `besides` whose title matches, waiting for it up
    // to timeoutMs; 0 when none came.
    quint64 other(const QString& title, quint64 besides, int timeoutMs = kLoadedMachineMs)
    {
        quint64 found = 0;
        waitFor([&] {
            QByteArray out;
            if (!x.xdotool({"search", "--onlyvisible", "--name", title}, &out))
                return false;
            for (const QByteArray& id : out.split('\n'))
                if (!id.trimmed().isEmpty() && id.trimmed().toULongLong() != besides)
                    found = id.trimmed().toULongLong();
            return found != 0;
        }, timeoutMs);
        return found;
    }

    quint64 openSettings(quint64 main)
    {
        if (!x.activate(main) || !x.type({"ctrl+F12"}))
            return 0;
        const quint64 dialog = x.findWindow(QStringLiteral("^Settings$"));
        return dialog && x.activate(dialog) ? dialog : 0;
    }

    void saveShot(const char* name)
    {
        const QImage shot = x.screenshot();
        if (!shot.isNull())
            shot.save(dir.filePath(name));
        const QString keep = qEnvironmentVariable("PULTORA_SCREENSHOTS");
        if (!keep.isEmpty() && !shot.isNull())
            shot.save(QDir(keep).filePath(name));
    }
};

TEST_F(SettingsDialogDesk, F1OnEachPageOpensTheHelpAtThatPagesTopic)
{
    writeSettings();
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 dialog = openSettings(main);
    ASSERT_NE(dialog, 0u);
    // The tab strip has the focus at opening; Tab goes to the first element of
    // the page shown, Shift+Tab back, Right to the next page.
    const int contexts[] = {1005, 1007, 1008, 1006, 1009, 1019};
    for (int page = 0; page < 6; ++page) {
        ASSERT_TRUE(x.type({"Tab", "F1"}));
        ASSERT_TRUE(waitFor([&] { return opened().size() == page + 1; })) << page;
        EXPECT_TRUE(opened()[page].endsWith("/bin/Language/English.html#context-" + QByteArray::number(contexts[page])))
            << opened()[page].constData();
        ASSERT_TRUE(x.type({"shift+Tab", "Right"}));
    }
    ASSERT_TRUE(x.type({"Escape"}));
    EXPECT_TRUE(waitFor([&] { return x.wmState(dialog).isEmpty(); }));
    ASSERT_TRUE(closeConsole(main));
}

TEST_F(SettingsDialogDesk, ANewPasswordWithoutKeyringIsNotWrittenAndSaidOnce)
{
    writeSettings();
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 dialog = openSettings(main);
    ASSERT_NE(dialog, 0u);
    // Connection page: connection type, gateway address, own number, password.
    ASSERT_TRUE(x.type({"Tab", "Tab", "Tab", "Tab", "ctrl+a", "n", "e", "w", "p", "w"}));
    // OK (5670, 6515 twips, 1275 x 405) clicked, press and release at once.
    const QString id = QString::number(dialog);
    ASSERT_TRUE(x.xdotool({"mousemove", "--window", id, QString::number(5670 / 15 + 40), QString::number(6515 / 15 + 13)}));
    ASSERT_TRUE(x.xdotool({"click", "1"}));
    const quint64 box = other(QStringLiteral("^Pultora 2\\.0$"), main);
    ASSERT_NE(box, 0u) << "no message";
    saveShot("settings-password-message.png");
    ASSERT_TRUE(x.activate(box));
    ASSERT_TRUE(x.type({"Return"}));
    EXPECT_TRUE(waitFor([&] { return x.wmState(box).isEmpty(); }));
    // The plain value put into the file by hand stays; the new one is nowhere on disk.
    EXPECT_EQ(setting("Setup", "Used-PSW"), "secret");
    EXPECT_FALSE(settings().contains("newpw"));
    EXPECT_TRUE(file("Log.trc").contains("Setup/Used-PSW could not be stored")) << file("Log.trc").constData();
    EXPECT_FALSE(file("Log.trc").contains("newpw"));
    // Said once: no second message comes.
    EXPECT_EQ(other(QStringLiteral("^Pultora 2\\.0$"), main, 10000), 0u);
    ASSERT_TRUE(closeConsole(main));
}

} // namespace
} // namespace desktop
