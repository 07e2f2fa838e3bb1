#include "tests/desktop/XDesktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace desktop {
namespace {

void stop(std::unique_ptr<QProcess>& p)
{
    if (!p || p->state() == QProcess::NotRunning)
        return;
    p->terminate();
    if (!p->waitForFinished(5000)) {
        p->kill();
        p->waitForFinished(5000);
    }
}

int field(const QByteArray& text, const char* label)
{
    const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(label)));
    const auto m = re.match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

XDesktop::~XDesktop()
{
    stop(m_manager);
    stop(m_server);
}

QStringList XDesktop::missingTools()
{
    QStringList missing;
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import", "timeout"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QLatin1String(tool);
    return missing;
}

bool XDesktop::start(QString* error)
{
    // A display number of its own, picked at random among many: the server's
    // own pick (the first free number) is taken by two desktops started at
    // once on a busy machine, whose tests then see each other's windows. A
    // number in use, or a display whose window manager does not come up, is
    // given up for another.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int number = 100 + int(QRandomGenerator::global()->bounded(800));
        if (displayInUse(number))
            continue;
        if (startOnce(number, error))
            return true;
        stop(m_manager);
        stop(m_server);
    }
    return false;
}

bool XDesktop::displayInUse(int number)
{
    const QString n = QString::number(number);
    if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        return true;
    // A server of another file system's /tmp still holds its abstract socket.
    QFile sockets(QStringLiteral("/proc/net/unix"));
    return sockets.open(QIODevice::ReadOnly) && sockets.readAll().contains("@/tmp/.X11-unix/X" + n.toLatin1() + "\n");
}

bool XDesktop::startOnce(int number, QString* error)
{
    // The server writes its display number to standard output once it is ready.
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    m_server->start(QStringLiteral("Xvfb"), {QLatin1Char(':') + QString::number(number), QStringLiteral("-displayfd"),
                                            QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
    QByteArray written;
    const QDeadlineTimer deadline(kLoadedMachineMs);
    while (!written.endsWith('\n') && !deadline.hasExpired() && m_server->state() != QProcess::NotRunning) {
        m_server->waitForReadyRead(200);
        written += m_server->readAllStandardOutput();
    }
    if (!written.endsWith('\n')) {
        *error = QStringLiteral("Xvfb did not start on :%1: ").arg(number) +
                 QString::fromLocal8Bit(m_server->readAllStandardError());
        return false;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(written.trimmed());

    m_manager = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_manager->setProcessEnvironment(env);
    m_manager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_manager->setStandardOutputFile(QProcess::nullDevice());
    m_manager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // A loaded machine (a parallel test run) can take long to start the window manager.
    const QDeadlineTimer managerDeadline(kLoadedMachineMs);
    while (!windowManagerReady()) {
        if (managerDeadline.hasExpired() || m_manager->state() == QProcess::NotRunning) {
            *error = QStringLiteral("openbox did not take the display ") + m_display;
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

bool XDesktop::windowManagerReady() const
{
    QByteArray out;
    return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &out,
               5000) &&
           out.contains("window id");
}

bool XDesktop::run(const QString& program, const QStringList& args, QByteArray* out, int timeoutMs) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(5000))
        return false;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

quint64 XDesktop::findWindow(const QString& titlePattern, int timeoutMs) const
{
    // Asked again until it answers: a search fails outright when a window
    // goes away while it looks at it (another program ending meanwhile).
    const QDeadlineTimer deadline(timeoutMs);
    do {
        QByteArray out;
        if (xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern},
                    &out, 5000)) {
            const QList<QByteArray> ids = out.trimmed().split('\n');
            if (ids.size() == 1)
                return ids[0].toULongLong();
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return 0;
}

bool XDesktop::poll(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

quint64 XDesktop::focusWindow() const
{
    QByteArray out;
    return xdotool({QStringLiteral("getwindowfocus")}, &out, 5000) ? out.trimmed().toULongLong() : 0;
}

quint64 XDesktop::activeWindow() const
{
    QByteArray out;
    return xdotool({QStringLiteral("getactivewindow")}, &out, 5000) ? out.trimmed().toULongLong() : 0;
}

bool XDesktop::activate(quint64 window) const
{
    // The manager names the window active before the window has taken the
    // focus it hands over, which a busy program takes late; a request that
    // crossed another window's is made again.
    const QDeadlineTimer deadline(kLoadedMachineMs);
    do {
        if (xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)}, nullptr,
                    20000) &&
            poll([&] { return focusWindow() == window; }, 10000))
            return true;
    } while (!deadline.hasExpired());
    return false;
}

bool XDesktop::waitForMenus(int count, int timeoutMs) const
{
    return poll([&] {
        QByteArray ids;
        if (!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                      QStringLiteral(".")},
                     &ids, 5000))
            return false;
        // A popup is a window that the window manager does not manage.
        int popups = 0;
        for (const QByteArray& id : ids.trimmed().split('\n')) {
            QByteArray info;
            if (run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::fromLatin1(id.trimmed())}, &info,
                    5000) &&
                info.contains("Override Redirect State: yes"))
                ++popups;
        }
        return popups >= count;
    }, timeoutMs);
}

bool XDesktop::type(const QStringList& keys) const
{
    // Keys typed while the focus moves (a window just activated, a dialog just
    // come up) would reach the window it leaves, or none.
    if (!poll([&] {
            const quint64 active = activeWindow();
            return active != 0 && focusWindow() == active;
        }, kLoadedMachineMs))
        return false;
    return xdotool(QStringList{QStringLiteral("key")} + keys);
}

bool XDesktop::instantClick(const QPoint& at, int button) const
{
    // One xdotool run: the pointer is there first, then press and release
    // follow each other at once.
    const QString b = QString::number(button);
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                    QString::number(at.y()), QStringLiteral("mousedown"), b, QStringLiteral("mouseup"), b});
}

QRect XDesktop::frame(quint64 window) const
{
    QByteArray info, extents;
    if (!run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)}, &info) ||
        !run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS")},
             &extents))
        return QRect();
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QRegularExpression re(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const auto m = re.match(QString::fromLatin1(extents));
    if (!m.hasMatch())
        return QRect();
    const int left = m.captured(1).toInt(), right = m.captured(2).toInt();
    const int top = m.captured(3).toInt(), bottom = m.captured(4).toInt();
    return QRect(field(info, "Absolute upper-left X") - left, field(info, "Absolute upper-left Y") - top,
                 field(info, "Width") + left + right, field(info, "Height") + top + bottom);
}

QRect XDesktop::client(quint64 window) const
{
    QByteArray info;
    if (!run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)}, &info))
        return QRect();
    return QRect(field(info, "Absolute upper-left X"), field(info, "Absolute upper-left Y"), field(info, "Width"),
                 field(info, "Height"));
}

QImage XDesktop::screenshot() const
{
    // The screen as a portable pixmap on standard output; import can wait
    // for a click when it gets no window, so it is bounded on its own as well.
    QByteArray out;
    if (!run(QStringLiteral("timeout"),
             {QStringLiteral("20"), QStringLiteral("import"), QStringLiteral("-window"), QStringLiteral("root"),
              QStringLiteral("ppm:-")},
             &out, 30000))
        return QImage();
    return QImage::fromData(out, "PPM");
}

QByteArray XDesktop::wmState(quint64 window) const
{
    QByteArray out;
    if (!run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_STATE")}, &out))
        return QByteArray();
    const QRegularExpression re(QStringLiteral("window state:\\s*(\\w+)"));
    const auto m = re.match(QString::fromLatin1(out));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

bool XDesktop::isActive(quint64 window) const
{
    QByteArray out;
    return xdotool({QStringLiteral("getactivewindow")}, &out, 5000) && out.trimmed().toULongLong() == window;
}

} // namespace desktop
