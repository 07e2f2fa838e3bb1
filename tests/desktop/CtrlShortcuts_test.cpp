// The menu shortcuts Ctrl+F2..Ctrl+F12 sit on the same keys as the call
// commands of the keyboard table. While calls wait, a shortcut opens its
// window and nothing else: neither its key's press nor its release - however
// the operator lets go of Ctrl and the function key, and also when the release
// comes only after the window it opened was closed - sends a command.
#include "tests/desktop/DesktopConsole.h"

#include <algorithm>

namespace desktop {
namespace {

class CtrlShortcuts : public DesktopConsole {
protected:
    void SetUp() override
    {
        DesktopConsole::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Every shortcut's function key carries a call command: F12 answers,
        // F3 releases, F4 transfers, F5 holds, F2 parks.
        writeSettings("[Keycode]\r\nKey_Answer=12\r\nKey_Cut=3\r\nKey_Transfer=4\r\nKey_Hold=5\r\nKey_Park=2\r\n");
    }

    quint64 activeWindow() const
    {
        QByteArray out;
        return x.xdotool({QStringLiteral("getactivewindow")}, &out, 5000) ? out.trimmed().toULongLong() : 0;
    }

    // Waits until a window other than the main window is active (the shortcut's dialog).
    bool dialogUp(quint64 main)
    {
        return waitFor([&] {
            const quint64 w = activeWindow();
            return w != 0 && w != main;
        });
    }
    bool backAt(quint64 main)
    {
        return waitFor([&] { return activeWindow() == main; });
    }

    // Types keys and then a digit, whose key message comes after whatever the
    // keys before it sent: true when exactly the expected messages and the
    // digit's came. Forgets them for the next round.
    //
    // Closing the settings dialog starts the link again; its set-up, from the
    // set-up request to the port-list request, carries no call command and is
    // left out (the digit may come in its middle).
    bool typedThrough(const QStringList& keys, QList<QByteArray> expected = {})
    {
        expected << "40 45";
        if (!x.type(keys + QStringList{QStringLiteral("5")}))
            return false;
        QList<QByteArray> got;
        const bool digit = waitFor([&] {
            got = sent();
            for (qsizetype start; (start = got.indexOf("7E 05 02 01 01")) >= 0;) {
                const qsizetype end = got.indexOf("7E 07 07 00", start);
                if (end < 0)
                    return false;
                const auto digits = got.mid(start, end - start + 1).count("40 45");
                got.remove(start, end - start + 1);
                for (qsizetype i = 0; i < digits; ++i)
                    got.insert(start, "40 45");
            }
            return got.contains("40 45");
        });
        EXPECT_EQ(got, expected);
        sim->attendantIn.clear();
        return digit && got == expected;
    }

};

// How an operator's fingers leave the keys.
enum class Release {
    Together,      // as one chord (xdotool key ctrl+F12)
    CtrlFirst,     // Ctrl first, then the function key, at once
    AfterTheDialog // Ctrl first; the function key only once the dialog was closed
};

struct Road {
    const char* key;
    Release release;
};

TEST_F(CtrlShortcuts, ShortcutKeysSendNoCallCommandWhileCallsWait)
{
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    sim->offerCall(148, 11, "0891234");
    sim->offerCall(149, 12, "0897777");
    ASSERT_TRUE(x.activate(main));
    ASSERT_TRUE(typedThrough({}));

    // Settings, both searches and the single status: each opens a dialog.
    const QList<Road> roads = {
        {"F12", Release::Together}, {"F12", Release::CtrlFirst}, {"F12", Release::AfterTheDialog},
        {"F3", Release::Together},  {"F3", Release::CtrlFirst},  {"F3", Release::AfterTheDialog},
        {"F4", Release::Together},  {"F4", Release::CtrlFirst},  {"F4", Release::AfterTheDialog},
        {"F5", Release::Together},  {"F5", Release::CtrlFirst},  {"F5", Release::AfterTheDialog},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Road& road : roads) {
            SCOPED_TRACE(testing::Message() << "Ctrl+" << road.key << " release " << int(road.release) << " round "
                                            << round);
            const QString key = QLatin1String(road.key);
            ASSERT_TRUE(x.activate(main));
            switch (road.release) {
            case Release::Together:
                ASSERT_TRUE(x.type({"ctrl+" + key}));
                break;
            case Release::CtrlFirst:
                ASSERT_TRUE(x.xdotool({"keydown", "ctrl", "keydown", key, "keyup", "ctrl", "keyup", key}));
                break;
            case Release::AfterTheDialog:
                ASSERT_TRUE(x.xdotool({"keydown", "ctrl", "keydown", key, "keyup", "ctrl"}));
                break;
            }
            ASSERT_TRUE(dialogUp(main));
            ASSERT_TRUE(x.type({"Escape"}));
            ASSERT_TRUE(backAt(main));
            if (road.release == Release::AfterTheDialog)
                ASSERT_TRUE(x.xdotool({"keyup", key}));
            ASSERT_TRUE(typedThrough({}));
        }
    }

    // The key alone still acts: F12 answers the first waiting call.
    ASSERT_TRUE(typedThrough({"F12"}, {"7E 00 02 00 94"}));
}

} // namespace
} // namespace desktop
