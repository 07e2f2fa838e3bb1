// A console that cannot start tells the operator and the log why, instead of
// ending as a second start does.
#include "console/core/MainWindowSeam.h"
#include "console/core/Modul_Main.h"
#include "console/core/SingleInstance.h"
#include "platform/trace/RuntimeDir.h"
#include "tests/support/CoreRig.h"
#include "tests/support/OrdinaryUser.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

// Counts calls instead of opening a window, so the test can tell that the main window never came
// up.
struct CountingWindow : MainWindowSeam {
    void Show_Main() override { ++shown; }
    void Raise_Main() override {}
    int shown = 0;
};

} // namespace

TEST(Modul_Main, WithoutAPrivateRuntimeFolderSaysWhyAndDoesNotStart)
{
    // An ASSERT that fails returns from this lambda only, not from the test, and needs the lambda
    // to return void.
    test::AsOrdinaryUser([] {
        QTemporaryDir temp;
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        // The user's own runtime folder, opened to the other users.
        const QString folder = UserRuntimeDir();
        ASSERT_FALSE(folder.isEmpty());
        // The owner keeps full access and others may read and enter; this opening alone must be
        // enough for Main to refuse the start.
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));

        pultora::testing::CoreRig rig;
        SingleInstance instance;
        CountingWindow window;
        EXPECT_EQ(Modul_Main::Main(*rig.core, instance, window), Modul_Main::CannotStart);
        EXPECT_EQ(window.shown, 0);

        // Has to stop here on a wrong count, since first() below needs an entry.
        ASSERT_EQ(rig.prompter->prompts.size(), 1);
        const auto& message = rig.prompter->prompts.first();
        EXPECT_EQ(message.kind, ScriptedPrompter::Prompt::Message);
        EXPECT_EQ(message.caption, "Pultora 2.0");
        EXPECT_EQ(message.style & Msg::IconMask, Msg::Critical);
        EXPECT_TRUE(message.shownText.contains(folder)) << message.shownText.toStdString();

        const QByteArray log = rig.read(rig.file("Log.trc"));
        // The message may have several lines; its first, up to the line break, must stand in the
        // log as an error line.
        EXPECT_TRUE(log.contains("Kuv ERR: " + message.shownText.section("\r\n", 0, 0).toUtf8())) << log.constData();
        // Start_Core writes that line, so its absence shows that Main gave up before the core was
        // started.
        EXPECT_FALSE(log.contains("Start Attendant")) << log.constData();
    });
}
