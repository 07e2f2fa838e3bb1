// The real viewer program in a program folder of its own: one instance per
// user, and the console's statistics command that raises or starts it.
#include "ViewerFixture.h"
#include "tests/console/commands/CommandFixture.h"
#include "tests/support/WaitFor.h"

#include "platform/shell/WindowRaise.h"

#include <QProcess>
#include <csignal>
#include <sys/types.h>

using namespace pultora;

namespace {

// Text 1801 of kViewerTexts, which the viewer takes as its caption. Activate_Window() finds the
// window by it, so the two have to change together.
const QByteArray kTitle = "Call statistics";

// Puts the viewer program into a program folder.
bool installViewer(const QString& programDir)
{
    // QFile::copy does not overwrite, so an earlier copy has to go first. The copy keeps the
    // permissions of its source and can therefore be started under this name.
    const QString target = QDir(programDir).filePath("Statistic.dll");
    QFile::remove(target);
    return QFile::copy(QStringLiteral(STATISTIC_PROGRAM), target);
}

// Signal 0 sends nothing and only asks whether the process is there. The test for pid > 0 comes
// first because kill takes zero and negative numbers as groups of processes.
bool processRuns(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; }

class ViewerProgram : public pultora::testing::ViewerFolder {
protected:
    QProcess first;
    void TearDown() override
    {
        // The program is ended before the base class restores the environment and the temporary
        // folders go away with the fixture.
        if (first.state() != QProcess::NotRunning) {
            first.terminate();
            first.waitForFinished(5000);
        }
        pultora::testing::ViewerFolder::TearDown();
    }
    void start(QProcess& p)
    {
        p.setProgram(programDir.filePath("Statistic.dll"));
        p.setArguments({languageFile()});
        p.start();
        ASSERT_TRUE(p.waitForStarted(5000));
    }
};

// Starts programs for real and keeps what it started.
class StartingShell : public Shell {
public:
    // A request is noted in starts whether or not it succeeds, a process number in pids only when
    // it does, so a test can tell asking from running.
    QStringList starts;
    QList<qint64> pids;
    bool Open(const QString&) override { return false; }
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        starts << program + " " + arguments.join(' ');
        qint64 pid = 0;
        const bool ok = QProcess::startDetached(program, arguments, QString(), &pid);
        if (ok)
            pids << pid;
        return ok;
    }
};

class StatisticsCommand : public pultora::testing::CommandFixture {
protected:
    QTemporaryDir runtimeDir;
    QByteArray oldRuntime;
    std::shared_ptr<StartingShell> shell = std::make_shared<StartingShell>();

    void SetUp() override
    {
        CommandFixture::SetUp();
        oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        // A started viewer inherits the environment of this process, so the folder has to be set
        // before any click can start one.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
        // The console's language file ends in its "Statistik" section: the viewer's texts join it.
        const QByteArray& texts = pultora::testing::kViewerTexts;
        const QByteArray section = "[Statistik]\r\n";
        pultora::testing::ViewerFolder::write(appDir.filePath("Language/English.dll"),
                                              texts.mid(texts.indexOf(section) + section.size()), true);
        ASSERT_TRUE(installViewer(appDir.path()));
        makeCore(shell);
    }
    void TearDown() override
    {
        for (qint64 pid : shell->pids) {
            ::kill(pid_t(pid), SIGTERM);
            // A detached program is no child that could be waited for, so its end is polled.
            waitFor([pid] { return !processRuns(pid); });
        }
        CommandFixture::TearDown();
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    }
};

} // namespace

TEST_F(ViewerProgram, ASecondStartEndsAtOnceAndLeavesTheFirstRunning)
{
    write(statisticFile(), "1,1,,2,x,y\r\n");
    ASSERT_TRUE(installViewer(programDir.path()));
    start(first);
    // The first viewer must have its window before the second starts. Otherwise the two would race
    // and either could be the one that stays.
    ASSERT_TRUE(waitFor([] { return Activate_Window(kTitle); }, 15000));

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(Activate_Window(kTitle));
}

TEST_F(ViewerProgram, WithoutALanguageFileArgumentItEndsWithoutAWindow)
{
    ASSERT_TRUE(installViewer(programDir.path()));
    first.setProgram(programDir.filePath("Statistic.dll"));
    first.start();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(Activate_Window(""));
}

TEST_F(StatisticsCommand, StartsTheViewerWithTheLanguageFileThenRaisesIt)
{
    loadWindow();
    click("MService3");
    ASSERT_EQ(shell->starts.size(), 1);
    EXPECT_EQ(shell->starts[0], appDir.filePath("Statistic.dll") + " " + core->paths().File_Language);
    // The started viewer answers under its caption once it runs.
    ASSERT_TRUE(waitFor([] { return Activate_Window(kTitle); }, 15000));

    click("MService3");
    // Still one start after two clicks: the second click found the running window and raised it.
    EXPECT_EQ(shell->starts.size(), 1);
    ASSERT_EQ(shell->pids.size(), 1);
    EXPECT_TRUE(processRuns(shell->pids[0]));
}
