// Clicks whose press and release reach the console together, as a touch
// screen or a quick mouse gives them, on the styled buttons of the real
// console: each click on a BLF key dials, each click on the port-list
// window's Copy button sets the copy mode that the next paste on a key takes.
#include "tests/desktop/DesktopConsole.h"

#include <QFile>
#include <pwd.h>
#include <unistd.h>

namespace desktop {
namespace {

using List = QList<QByteArray>;

class InstantClicks : public DesktopConsole {
protected:
    void SetUp() override
    {
        DesktopConsole::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The key file of the user the console runs as: 102 and 101 on the
        // first keys of page 1, the keys below them free.
        keyFile = keyFilePath();
        writeKeyFile("[BLF1]\r\n0=102\x7FSchulz\r\n1=101\x7FMeier\r\n");
    }

    // Starts the console with page 1 and the toolbar; false when a window did not come.
    bool start()
    {
        writeSettings("ShowToolbar=1\r\n[Blf1]\r\nBLF_Show=1\r\nCaption=Front desk\r\n");
        main = startConsole();
        page = x.findWindow(QStringLiteral("^Front desk$"));
        return main && page && waitFor([&] { return sim->exchange.updateRequests > 0; });
    }

    // The middle of a key in the page's first column (keys stand 24 pixels apart).
    QPoint key(int index) const
    {
        const QRect c = x.client(page);
        return QPoint(c.x() + 25, c.y() + 12 + 24 * index);
    }

    List keyLines() const
    {
        QFile f(keyFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : List();
    }

    QString keyFile;
    quint64 main = 0, page = 0;
};

TEST_F(InstantClicks, EachInstantClickOnABlfKeySendsItsDial)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(x.activate(page));
    sim->attendantIn.clear();
    const qsizetype dialledBefore = sim->exchange.dialled.size();
    // The two keys in turn, so that no two clicks make a double click.
    const List dial102 = {"45 41 4A 42"}, dial101 = {"45 41 4A 41"};
    List expected;
    for (int click = 0; click < 6; ++click) {
        SCOPED_TRACE(click);
        ASSERT_TRUE(x.instantClick(key(click % 2)));
        expected += click % 2 ? dial101 : dial102;
        EXPECT_TRUE(waitFor([&] { return sim->attendantIn.size() >= expected.size(); }));
        ASSERT_EQ(sent(), expected);
    }
    EXPECT_EQ(sim->exchange.dialled.mid(dialledBefore), (List{"102", "101", "102", "101", "102", "101"}));
    ASSERT_TRUE(closeConsole(main));
}

TEST_F(InstantClicks, EachInstantClickOnCopySetsTheCopyModeThatTheNextPasteTakes)
{
    ASSERT_TRUE(start());
    // Service, the toolbar's last menu button (the row before the last), then its "Port list".
    const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
    ASSERT_NE(toolbar, 0u);
    ASSERT_TRUE(x.activate(toolbar));
    const QRect bar = x.client(toolbar);
    ASSERT_TRUE(x.xdotool({"mousemove", "--sync", QString::number(bar.right() - 9), QString::number(bar.y() + 429),
                           "click", "1"}));
    ASSERT_TRUE(x.waitForMenu());
    ASSERT_TRUE(x.type({"Down", "Down", "Down", "Return"}));
    const quint64 list = x.findWindow(QStringLiteral("^Port list$"));
    ASSERT_NE(list, 0u);
    // Beside the page, which it would otherwise lie under.
    ASSERT_TRUE(x.xdotool({"windowmove", "--sync", QString::number(list), "600", "300"}));
    ASSERT_TRUE(waitFor([&] { return x.client(list).topLeft().x() >= 600; }));

    // The port list in its order: 100, 101, 102, 190. Nothing is on the clipboard,
    // so a paste without copy mode writes nothing.
    const List ports = {"100\x7FZentrale", "101\x7FMeier", "102\x7FSchulz", "190\x7FTor Nord"};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // A line chosen in the list (the first, then the keyboard down to the round's line).
        const QRect l = x.client(list);
        ASSERT_TRUE(x.activate(list));
        ASSERT_TRUE(x.xdotool({"mousemove", "--sync", QString::number(l.x() + 40), QString::number(l.y() + 38),
                               "click", "1"}));
        for (int down = 0; down < round + 1; ++down)
            ASSERT_TRUE(x.type({"Down"}));
        // Copy (the button across the top of the window), every other round
        // with the port list not the active window.
        if (round % 2)
            ASSERT_TRUE(x.activate(main));
        ASSERT_TRUE(x.instantClick(QPoint(l.x() + 100, l.y() + 16)));
        // Paste on the free key 2 + round: the eighth item of the key's menu.
        ASSERT_TRUE(x.activate(page));
        const QPoint k = key(2 + round);
        ASSERT_TRUE(x.xdotool({"mousemove", "--sync", QString::number(k.x()), QString::number(k.y()), "click", "3"}));
        ASSERT_TRUE(x.waitForMenu());
        ASSERT_TRUE(x.type({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"}));
        const QByteArray line = QByteArray::number(2 + round) + "=" + ports[round + 1];
        EXPECT_TRUE(waitFor([&] {
            for (const QByteArray& l : keyLines())
                if (l.trimmed() == line)
                    return true;
            return false;
        })) << line.constData() << " not in " << keyLines().join('|').constData();
    }
    ASSERT_TRUE(closeConsole(main));
}

} // namespace
} // namespace desktop
