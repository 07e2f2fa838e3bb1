// What the window manager is told about the console's windows, read back
// from the X server: the fixed dialogs and the fixed tool window offer no
// maximising, no sizing and no minimising, and the BLF pages come up in the
// outer size their keys give them.
#include "tests/desktop/DesktopConsole.h"

#include <QRegularExpression>

namespace desktop {
namespace {

// What the X server holds for a window, as xprop prints it.
struct Hints {
    QByteArray type;        // the first _NET_WM_WINDOW_TYPE
    quint32 mwmFlags = 0, mwmFunctions = 0;
    QSize minSize, maxSize; // WM_NORMAL_HINTS
    QByteArray allowed;     // _NET_WM_ALLOWED_ACTIONS, as printed
};

// Motif hints: bit 0 of the flags says the functions word counts.
constexpr quint32 kMwmFunctions = 1, kMwmMinimize = 1u << 3, kMwmMaximize = 1u << 4;

class WindowKindsDesk : public DesktopConsole {
protected:
    Hints hints(quint64 window) const
    {
        QByteArray out;
        Hints h;
        if (!x.run("xprop", {"-id", QString::number(window), "_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS",
                             "WM_NORMAL_HINTS", "_NET_WM_ALLOWED_ACTIONS"}, &out))
            return h;
        const QString text = QString::fromLatin1(out);
        auto m = QRegularExpression("_NET_WM_WINDOW_TYPE\\(ATOM\\) = (\\w+)").match(text);
        h.type = m.captured(1).toLatin1();
        m = QRegularExpression("_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (0x[0-9a-f]+), (0x[0-9a-f]+)").match(text);
        h.mwmFlags = m.captured(1).toUInt(nullptr, 16);
        h.mwmFunctions = m.captured(2).toUInt(nullptr, 16);
        m = QRegularExpression("minimum size: (\\d+) by (\\d+)").match(text);
        if (m.hasMatch())
            h.minSize = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        m = QRegularExpression("maximum size: (\\d+) by (\\d+)").match(text);
        if (m.hasMatch())
            h.maxSize = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        m = QRegularExpression("_NET_WM_ALLOWED_ACTIONS\\(ATOM\\) = ([^\\n]*)").match(text);
        h.allowed = m.captured(1).toLatin1();
        return h;
    }

    // A fixed window of its kind, as the window manager sees it; then minimised
    // through the window manager, it is back on the screen at once.
    void expectFixed(quint64 window, const QByteArray& type, const char* what)
    {
        SCOPED_TRACE(what);
        ASSERT_NE(window, 0u);
        // The manager writes the allowed actions once it has taken the window.
        ASSERT_TRUE(waitFor([&] { return !hints(window).allowed.isEmpty(); }));
        const Hints h = hints(window);
        EXPECT_EQ(h.type, type);
        EXPECT_TRUE(h.mwmFlags & kMwmFunctions) << h.mwmFlags;
        EXPECT_FALSE(h.mwmFunctions & (kMwmMinimize | kMwmMaximize)) << h.mwmFunctions;
        EXPECT_TRUE(h.minSize.isValid() && h.minSize == h.maxSize)
            << h.minSize.width() << "x" << h.minSize.height() << " " << h.maxSize.width() << "x" << h.maxSize.height();
        EXPECT_FALSE(h.allowed.contains("MAXIMIZE")) << h.allowed.constData();
        EXPECT_FALSE(h.allowed.contains("_NET_WM_ACTION_RESIZE")) << h.allowed.constData();
        x.xdotool({"windowminimize", QString::number(window)});
        EXPECT_TRUE(waitFor([&] { return x.wmState(window) == "Normal" && x.isActive(window); }))
            << x.wmState(window).constData();
    }

    // The window that has the typing focus once it is not the one given.
    quint64 activeOtherThan(quint64 other) const
    {
        quint64 active = 0;
        waitFor([&] {
            QByteArray out;
            active = x.xdotool({"getactivewindow"}, &out, 5000) ? out.trimmed().toULongLong() : 0;
            return active != 0 && active != other;
        });
        return active != other ? active : 0;
    }

    bool closed(quint64 window) { return waitFor([&] { return x.wmState(window).isEmpty(); }); }
};

TEST_F(WindowKindsDesk, DialogsToolWindowAndMessageBoxOfferNeitherSizingNorMinimising)
{
    writeSettings("ShowToolbar=1\r\n");
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);

    // The dial dialog of the Space key.
    ASSERT_TRUE(x.activate(main));
    ASSERT_TRUE(x.type({"space"}));
    const quint64 input = x.findWindow(QStringLiteral("^New$"));
    expectFixed(input, "_NET_WM_WINDOW_TYPE_DIALOG", "input dialog");
    ASSERT_TRUE(x.type({"Escape"}));
    ASSERT_TRUE(closed(input));

    // The settings dialog.
    ASSERT_TRUE(x.activate(main));
    ASSERT_TRUE(x.type({"ctrl+F12"}));
    const quint64 setup = x.findWindow(QStringLiteral("^Settings$"));
    expectFixed(setup, "_NET_WM_WINDOW_TYPE_DIALOG", "settings dialog");
    ASSERT_TRUE(x.type({"Escape"}));
    ASSERT_TRUE(closed(setup));

    // The about window, a tool window, from the Help menu; a click on its
    // picture asks a question in a message box.
    ASSERT_TRUE(x.activate(main));
    ASSERT_TRUE(x.type({"alt"}));
    ASSERT_TRUE(x.type({"Left", "Down", "Return"}));
    const quint64 about = activeOtherThan(main);
    expectFixed(about, "_NET_WM_WINDOW_TYPE_UTILITY", "about window");
    // Back from the minimising, the window has the focus again before it is
    // clicked, as it has when an operator clicks it.
    ASSERT_TRUE(x.activate(about));
    ASSERT_TRUE(x.xdotool({"mousemove", "--window", QString::number(about), "30", "30"}));
    ASSERT_TRUE(x.xdotool({"click", "1"}));
    const quint64 box = activeOtherThan(about);
    expectFixed(box, "_NET_WM_WINDOW_TYPE_DIALOG", "message box");
    ASSERT_TRUE(x.activate(box));
    ASSERT_TRUE(x.type({"Escape"}));
    ASSERT_TRUE(closed(box));
    ASSERT_TRUE(x.activate(about));
    ASSERT_TRUE(x.type({"Escape"}));
    ASSERT_TRUE(closed(about));

    // The port list from the toolbar's service menu (its last menu button, at
    // 2100, 6300 twips), the third item.
    const quint64 toolbar = x.findWindow(QStringLiteral("^Toolbar$"));
    ASSERT_NE(toolbar, 0u);
    ASSERT_TRUE(x.activate(toolbar));
    ASSERT_TRUE(x.xdotool({"mousemove", "--window", QString::number(toolbar), "149", "429"}));
    ASSERT_TRUE(x.xdotool({"click", "1"}));
    ASSERT_TRUE(x.waitForMenu());
    ASSERT_TRUE(x.type({"Down", "Down", "Down", "Return"}));
    const quint64 ports = x.findWindow(QStringLiteral("^Port list$"));
    expectFixed(ports, "_NET_WM_WINDOW_TYPE_DIALOG", "port list");
    ASSERT_TRUE(x.activate(ports));
    ASSERT_TRUE(x.type({"alt+F4"}));
    ASSERT_TRUE(closed(ports));
    ASSERT_TRUE(closeConsole(main));
}

TEST_F(WindowKindsDesk, SettingsToolIsAFixedDialog)
{
    writeSettings();
    QProcess justor;
    installProgram("Justor", justor);
    justor.start();
    ASSERT_TRUE(justor.waitForStarted(10000));
    const quint64 window = x.findWindow(QStringLiteral("^Justor: Pultora 2\\.0$"));
    ASSERT_TRUE(x.activate(window));
    expectFixed(window, "_NET_WM_WINDOW_TYPE_DIALOG", "settings tool");
    ASSERT_TRUE(x.type({"Escape"}));
    EXPECT_TRUE(waitFor([&] { return justor.state() == QProcess::NotRunning; }));
}

// The key grid's size is the page's outer size: 60 keys in two columns of 30
// give 1890 x 11220 twips, 126 x 748 pixels with the frame; the same at the
// next opening from what the page saved.
TEST_F(WindowKindsDesk, BlfPageComesUpInTheOuterSizeOfItsKeys)
{
    writeSettings("[Blf1]\r\nBLF_Show=1\r\nCaption=Sixty\r\nTotalcount=60\r\n");
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    quint64 page = x.findWindow(QStringLiteral("^Sixty$"));
    ASSERT_NE(page, 0u);
    const QRect outer(0, 0, 126, 748);
    EXPECT_TRUE(waitFor([&] { return x.frame(page).size() == outer.size(); }))
        << x.frame(page).width() << "x" << x.frame(page).height();
    ASSERT_TRUE(x.activate(page));
    ASSERT_TRUE(x.type({"alt+F4"}));
    ASSERT_TRUE(closed(page));
    EXPECT_EQ(setting("BLF1", "Width"), "1890");
    EXPECT_EQ(setting("BLF1", "Height"), "11220");
    ASSERT_TRUE(closeConsole(main));

    // The next start reads the saved size back: the page does not grow.
    ASSERT_NE(startConsole(), 0u);
    page = x.findWindow(QStringLiteral("^Sixty$"));
    ASSERT_NE(page, 0u);
    EXPECT_TRUE(waitFor([&] { return x.frame(page).size() == outer.size(); }))
        << x.frame(page).width() << "x" << x.frame(page).height();
}

} // namespace
} // namespace desktop
