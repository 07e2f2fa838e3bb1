// The two BLF key pages of the real console on a desktop with a window
// manager: keys typed on a page, the line states painted on its keys, the
// page's place over many openings, and how the pages follow the main window
// when it is minimised.
#include "tests/desktop/DesktopConsole.h"

#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <pwd.h>
#include <unistd.h>

namespace desktop {
namespace {

using List = QList<QByteArray>;

class BlfPagesDesk : public DesktopConsole {
protected:
    void SetUp() override
    {
        if (!setUpWithRelay())
            return;
        writeKeyFile();
        // The help is opened through xdg-open: a stand-in on the path records what it was given.
        standIn("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + dir.filePath("opened.txt").toUtf8() + "'\n");
    }

    // The key file of the user the console runs as: extension 102 first on
    // both pages, 101 below it on page 1.
    void writeKeyFile()
    {
        DesktopConsole::writeKeyFile("[BLF1]\r\n0=102\x7FSchulz\r\n1=101\x7FMeier\r\n[BLF2]\r\n0=102\x7FSchulz\r\n");
    }

    static QByteArray pages(const QByteArray& more = QByteArray())
    {
        return "[Blf1]\r\nBLF_Show=1\r\nCaption=Front desk\r\n[Blf2]\r\nBLF_Show=1\r\nCaption=Floor 2\r\n" + more;
    }

    // Changes a setting while the console runs, through the store's own lock.
    void store(const QByteArray& section, const QByteArray& key, const QByteArray& value)
    {
        pultora::SettingsStore s("Pultora 2.0", dir.filePath("home/.config/Pultora"));
        ASSERT_TRUE(s.save(section, key, value));
    }

    // What xdg-open was given, one start a line.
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

    // Opens the pages through the File menu's "BLF keys" item (its second).
    bool openPagesFromMenu(quint64 main)
    {
        return x.activate(main) && x.type({"alt"}) && x.type({"Down", "Down", "Return"});
    }

    bool closePage(quint64 page)
    {
        return x.activate(page) && x.type({"alt+F4"}) && waitFor([&] { return x.wmState(page).isEmpty(); });
    }

    // Pixels of the colour inside the first key of a page.
    int firstKeyPixels(const QImage& screen, quint64 page, QRgb colour) const
    {
        const QRect c = x.client(page);
        int n = 0;
        for (int y = c.y() + 6; y < c.y() + 18; ++y)
            for (int xx = c.x() + 6; xx < c.x() + 46; ++xx)
                n += screen.valid(xx, y) && (screen.pixel(xx, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    // The second key of a page (below the first).
    int secondKeyPixels(const QImage& screen, quint64 page, QRgb colour) const
    {
        const QRect c = x.client(page);
        int n = 0;
        for (int y = c.y() + 30; y < c.y() + 42; ++y)
            for (int xx = c.x() + 6; xx < c.x() + 46; ++xx)
                n += screen.valid(xx, y) && (screen.pixel(xx, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
};

// The default colour of an internally busy extension (OLE 8454016).
const QRgb kIntBusy = qRgb(0x80, 0xFF, 0x80);

TEST_F(BlfPagesDesk, LineStatePaintsBothPagesKeysTypedThereAndItsPlaceOverFiveOpenings)
{
    // F1 is set to release a call, so that an F1 passed on would show at the system.
    writeSettings(pages("[Keycode]\r\nKey_Cut=1\r\n"), true);
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    quint64 page1 = x.findWindow(QStringLiteral("^Front desk$"));
    quint64 page2 = x.findWindow(QStringLiteral("^Floor 2$"));
    ASSERT_NE(page1, 0u);
    ASSERT_NE(page2, 0u);
    // Beside the main window, not in it.
    EXPECT_NE(page1, main);
    ASSERT_TRUE(linkedAndSettled());
    // The pages may stand on one another: each in turn is put in front for its picture.
    const auto painted = [&](quint64 page, QRgb colour) {
        x.activate(page);
        return firstKeyPixels(x.screenshot(), page, colour);
    };

    // --- a line state reported by the system paints the key of the number on both pages
    {
        SCOPED_TRACE("line state");
        EXPECT_EQ(painted(page1, kIntBusy), 0);
        EXPECT_EQ(painted(page2, kIntBusy), 0);
        sim->reportLineState(12, 3);
        ASSERT_TRUE(settled());
        EXPECT_TRUE(waitFor([&] { return painted(page1, kIntBusy) > 300; }));
        EXPECT_TRUE(waitFor([&] { return painted(page2, kIntBusy) > 300; }));
        x.activate(page1);
        EXPECT_EQ(secondKeyPixels(x.screenshot(), page1, kIntBusy), 0) << "101 is not busy";
    }

    // --- keys typed on a page
    {
        SCOPED_TRACE("keys");
        sim->attendantIn.clear();
        sim->offerCall(148, 11, "0891234");
        ASSERT_TRUE(settled());
        ASSERT_TRUE(x.activate(main));
        ASSERT_TRUE(x.type({"space"}));
        ASSERT_TRUE(sentCount(1));
        ASSERT_TRUE(settled());
        ASSERT_TRUE(x.activate(page1));
        // The focus onto a key of the page.
        ASSERT_TRUE(x.type({"Tab"}));
        // F1 opens the help and goes no further; digits dial nothing.
        ASSERT_TRUE(x.type({"F1"}));
        ASSERT_TRUE(waitFor([&] { return !opened().isEmpty(); }));
        ASSERT_TRUE(x.type({"1", "0", "2"}));
        ASSERT_TRUE(settled());
        EXPECT_EQ(sent(), (List{"7E 00 02 00 94"}));
        // F5 holds the call: one message.
        ASSERT_TRUE(x.type({"F5"}));
        ASSERT_TRUE(sentCount(2));
        ASSERT_TRUE(settled());
        EXPECT_EQ(sent(), (List{"7E 00 02 00 94", "7E 04 00"}));
        ASSERT_EQ(opened().size(), 1) << opened().join(" | ").constData();
        EXPECT_TRUE(opened()[0].endsWith("/bin/Language/English.html#context-1002")) << opened()[0].constData();
    }

    // --- five openings from the File menu: each page comes back where it was
    // closed, in the size it had; the settings hold the outer frame in twips.
    ASSERT_TRUE(closePage(page1));
    ASSERT_TRUE(closePage(page2));
    QRect expected1, expected2;
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(openPagesFromMenu(main));
        page1 = x.findWindow(QStringLiteral("^Front desk$"));
        page2 = x.findWindow(QStringLiteral("^Floor 2$"));
        ASSERT_NE(page1, 0u);
        ASSERT_NE(page2, 0u);
        if (round > 1) {
            EXPECT_TRUE(waitFor([&] { return x.frame(page1) == expected1; }))
                << x.frame(page1).x() << "," << x.frame(page1).y() << " " << x.frame(page1).width() << "x"
                << x.frame(page1).height();
            EXPECT_TRUE(waitFor([&] { return x.frame(page2) == expected2; }));
        }
        const List before = {setting("BLF1", "Left"), setting("BLF1", "Top"), setting("BLF1", "Width"),
                             setting("BLF1", "Height")};
        if (round % 2) {
            // The operator moves and sizes page 1 and moves page 2.
            const QString id = QString::number(page1);
            ASSERT_TRUE(x.xdotool({"windowmove", id, QString::number(300 + 20 * round), QString::number(40 * round)}));
            ASSERT_TRUE(x.xdotool({"windowsize", id, QString::number(140 + 10 * round), QString::number(500)}));
            ASSERT_TRUE(x.xdotool({"windowmove", QString::number(page2), QString::number(600), QString::number(30 * round)}));
            ASSERT_TRUE(waitFor([&] {
                return x.frame(page1).topLeft() == QPoint(300 + 20 * round, 40 * round) &&
                       x.frame(page2).topLeft() == QPoint(600, 30 * round);
            }));
        }
        expected1 = x.frame(page1);
        expected2 = x.frame(page2);
        ASSERT_TRUE(closePage(page1));
        ASSERT_TRUE(closePage(page2));
        const List after = {setting("BLF1", "Left"), setting("BLF1", "Top"), setting("BLF1", "Width"),
                            setting("BLF1", "Height")};
        EXPECT_EQ(after, (List{QByteArray::number(expected1.x() * 15), QByteArray::number(expected1.y() * 15),
                               QByteArray::number(expected1.width() * 15), QByteArray::number(expected1.height() * 15)}));
        if (round % 2 == 0) {
            EXPECT_EQ(after, before) << "an untouched page saves what it was given";
        }
        EXPECT_EQ(setting("BLF2", "Left"), QByteArray::number(expected2.x() * 15));
        EXPECT_EQ(setting("BLF2", "Top"), QByteArray::number(expected2.y() * 15));
    }
    ASSERT_TRUE(closeConsole(main));
}

// BLF_ShowIcon (read at start): 0 or 1.
class BlfPagesMinimise : public BlfPagesDesk, public ::testing::WithParamInterface<int> {};

TEST_P(BlfPagesMinimise, FollowTheMainWindowAsHideBlfSaysAndAMinimisedPageAsShowIconSays)
{
    const int showIcon = GetParam();
    writeSettings("ShowToolbar=1\r\n" + pages(), true);
    store("Setup", "BLF_ShowIcon", QByteArray::number(showIcon));
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
    const quint64 page1 = x.findWindow(QStringLiteral("^Front desk$"));
    const quint64 page2 = x.findWindow(QStringLiteral("^Floor 2$"));
    ASSERT_NE(toolbar, 0u);
    ASSERT_NE(page1, 0u);
    ASSERT_NE(page2, 0u);
    const auto states = [&] {
        return x.wmState(main) + " " + x.wmState(toolbar) + " " + x.wmState(page1) + " " + x.wmState(page2);
    };
    // Minimises the main window, checks which pages went with it, and restores it:
    // every page is back on the screen.
    const auto minimiseAndRestoreMain = [&](bool page1Hidden, bool page2Hidden) {
        ASSERT_TRUE(x.xdotool({"windowminimize", "--sync", QString::number(main)}));
        ASSERT_TRUE(waitFor([&] { return x.wmState(main) == "Iconic"; }));
        // The toolbar goes in the same step as the pages.
        ASSERT_TRUE(waitFor([&] { return x.wmState(toolbar) != "Normal"; })) << states().constData();
        EXPECT_TRUE(waitFor([&] {
            return (x.wmState(page1) != "Normal") == page1Hidden && (x.wmState(page2) != "Normal") == page2Hidden;
        })) << states().constData();
        // Restored as a task bar would: the window manager is asked to activate it.
        x.xdotool({"windowactivate", QString::number(main)});
        EXPECT_TRUE(waitFor([&] {
            return x.wmState(main) == "Normal" && x.wmState(toolbar) == "Normal" && x.wmState(page1) == "Normal" &&
                   x.wmState(page2) == "Normal";
        })) << states().constData();
    };

    for (const QByteArray hideBlf : {"1", "0"}) {
        SCOPED_TRACE("HideBlf " + hideBlf.toStdString());
        store("Setup", "HideBlf", hideBlf);
        minimiseAndRestoreMain(hideBlf == "1", hideBlf == "1");
    }

    // A page minimised on its own keeps its icon, or without one hides itself
    // and comes back with the main window.
    ASSERT_TRUE(x.xdotool({"windowminimize", "--sync", QString::number(page1)}));
    if (showIcon) {
        EXPECT_TRUE(waitFor([&] { return x.wmState(page1) == "Iconic"; })) << states().constData();
    } else {
        EXPECT_TRUE(waitFor([&] { return x.wmState(page1) != "Normal" && x.wmState(page1) != "Iconic"; }))
            << states().constData();
        EXPECT_EQ(x.wmState(page2), "Normal");
        minimiseAndRestoreMain(true, false);
    }
    ASSERT_TRUE(closeConsole(main));
}

INSTANTIATE_TEST_SUITE_P(ShowIcon, BlfPagesMinimise, ::testing::Values(0, 1));

} // namespace
} // namespace desktop
