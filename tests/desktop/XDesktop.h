#pragma once
// A desktop of its own for tests: Xvfb on a display number of its own,
// openbox as its window manager, and the X tools that type keys and read what
// the window manager did. Everything it starts ends with it, also when a test fails.
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace desktop {

// How long one step a test waits for (a window coming up, a key acted on) may
// take on a loaded machine: every core busy with other tests and builds
// slows the X server, the window manager and the console alike.
inline constexpr int kLoadedMachineMs = 60000;

class XDesktop {
public:
    XDesktop() = default;
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // The programs a desktop needs that are not installed (empty: all there).
    static QStringList missingTools();
    // Starts the server and the window manager; false, with the reason in *error, when either fails.
    bool start(QString* error);
    QString display() const { return m_display; }

    // Runs an X tool on this display; false when it fails or does not end within timeoutMs.
    bool run(const QString& program, const QStringList& args, QByteArray* out = nullptr, int timeoutMs = 20000) const;
    bool xdotool(const QStringList& args, QByteArray* out = nullptr, int timeoutMs = 20000) const
    {
        return run(QStringLiteral("xdotool"), args, out, timeoutMs);
    }

    // The one visible top-level window whose title matches the pattern, waiting
    // for it up to timeoutMs; 0 when there is none.
    quint64 findWindow(const QString& titlePattern, int timeoutMs = kLoadedMachineMs) const;
    // Activates a window and waits until it has the typing focus; false when it did not get it.
    bool activate(quint64 window) const;
    // Types keys through the X server (XTest), as a keyboard does, into the
    // focused window: once the window the manager made active has the focus.
    bool type(const QStringList& keys) const;
    // The window with the X server's typing focus (0 when none).
    quint64 focusWindow() const;
    // Waits until a popup menu is on the screen: it takes the keyboard only
    // then, and keys typed before would go to the window below it.
    bool waitForMenu(int timeoutMs = kLoadedMachineMs) const { return waitForMenus(1, timeoutMs); }
    // Waits until at least count popup menus are on the screen (a submenu
    // comes up a moment after the item that opens it is chosen).
    bool waitForMenus(int count, int timeoutMs = kLoadedMachineMs) const;
    // A click at a place on the screen whose press and release reach the X
    // server together, with no pause between them (a touch screen's tap).
    bool instantClick(const QPoint& at, int button = 1) const;

    // The window's outer frame on the screen, title bar included (invalid when unknown).
    QRect frame(quint64 window) const;
    // The window's inside on the screen, without the frame (invalid when unknown).
    QRect client(quint64 window) const;
    // What the screen shows now, as the X server has it (null when it could not be read).
    QImage screenshot() const;
    // "Normal", "Iconic", or empty for a window that is not mapped.
    QByteArray wmState(quint64 window) const;
    // Whether the window manager says it is the active window.
    bool isActive(quint64 window) const;

private:
    static bool displayInUse(int number);
    bool startOnce(int number, QString* error);
    bool windowManagerReady() const;
    quint64 activeWindow() const;
    // Asks until done holds, up to timeoutMs.
    static bool poll(const std::function<bool()>& done, int timeoutMs);

    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_manager;
    QString m_display;
};

} // namespace desktop
