// Every question of the input dialog and every message box shows its whole
// title, as openbox draws it: openbox cuts a title that does not fit between
// its frame's buttons out of the middle ("Chan… arget"). The same title in a
// window far wider than it is the title drawn whole; a dialog's title bar must
// hold that drawing unchanged.
#include "platform/settings/SettingsKeys.h"
#include "platform/codepage/Cp1252.h"
#include "tests/desktop/DesktopConsole.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace desktop {
namespace {

// A text of the English language file the console is installed with.
QString languageText(int number)
{
    QString dir = qEnvironmentVariable("PULTORA_BIN_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    QFile file(dir + QStringLiteral("/Language/English.dll"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray key = QByteArray::number(number) + '=';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return pultora::codepage::fromWindows1252(line.mid(key.size()).trimmed());
    return QString();
}

bool sameColumn(const QImage& a, int ax, const QImage& b, int bx)
{
    for (int y = 0; y < a.height(); ++y)
        if (a.pixel(ax, y) != b.pixel(bx, y))
            return false;
    return true;
}

// The title's own pixels in the title bar of a window far wider than it: the
// columns around the middle, where openbox centres the title, that are not
// plain title bar.
QImage titleDrawing(const QImage& bar)
{
    const int plain = bar.width() / 5;
    int first = -1, last = -1;
    for (int x = bar.width() / 4; x < bar.width() * 3 / 4; ++x) {
        if (sameColumn(bar, x, bar, plain))
            continue;
        if (first < 0)
            first = x;
        last = x;
    }
    return first < 0 ? QImage() : bar.copy(first, 0, last - first + 1, bar.height());
}

bool holds(const QImage& bar, const QImage& drawing)
{
    if (bar.height() != drawing.height())
        return false;
    for (int at = 0; at + drawing.width() <= bar.width(); ++at)
        if (bar.copy(at, 0, drawing.width(), bar.height()) == drawing)
            return true;
    return false;
}

class WindowTitles : public ::testing::Test {
protected:
    void SetUp() override { StartDesktop(x); }

    // The title bar of one window of the prompt layer, active, as the screen shows it.
    QImage titleBar(const QString& kind, const QString& title, int* frameWidth = nullptr)
    {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), x.display());
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::ForwardedChannels);
        probe.start(QStringLiteral(TITLE_PROBE), {kind, title});
        QImage bar;
        const quint64 window = x.findWindow(QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$'));
        if (window != 0 && x.activate(window)) {
            const QRect frame = x.frame(window);
            const QRect client = x.client(window);
            if (frameWidth)
                *frameWidth = frame.width();
            // The manager draws the active frame after handing over the
            // focus: the bar as it stands once two looks agree.
            QImage before;
            for (int look = 0; look < 50 && frame.isValid() && client.isValid(); ++look) {
                bar = x.screenshot().copy(frame.left(), frame.top(), frame.width(), client.top() - frame.top());
                if (!bar.isNull() && bar == before)
                    break;
                before = bar;
                QThread::msleep(100);
            }
        }
        probe.kill();
        probe.waitForFinished(5000);
        return bar;
    }

    XDesktop x;
};

TEST_F(WindowTitles, EveryQuestionAndMessageShowsItsWholeTitle)
{
    struct Case {
        const char* asks;
        const char* kind;
        QString title;
    };
    const QString app = QString::fromLatin1(pultora::setting::AppName);
    const Case cases[] = {
        {"forwarding target (F9, toolbar)", "question", languageText(2032)},
        {"night service target (toolbar)", "question", languageText(2031)},
        {"info text", "question", languageText(2019)},
        {"new number, new BLF key, status group", "question", languageText(1007)},
        {"BLF key caption", "question", languageText(1016)},
        {"Status", "question", languageText(92038)},
        {"park, transfer, phone-book search (the main window's title)", "question", app},
        {"the console's messages", "message", app},
        {"Status message", "message", languageText(92038)},
        {"the statistics viewer's messages", "message", languageText(1801)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asks) + ": " + c.title.toStdString());
        ASSERT_FALSE(c.title.isEmpty());
        const QImage whole = titleDrawing(titleBar(QStringLiteral("wide"), c.title));
        ASSERT_FALSE(whole.isNull()) << "no title drawn in a wide window";
        int width = 0;
        const QImage shown = titleBar(QString::fromLatin1(c.kind), c.title, &width);
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(holds(shown, whole)) << "the title is cut in a frame " << width << " px wide (the whole title is "
                                         << whole.width() << " px)";
    }
}

} // namespace
} // namespace desktop
