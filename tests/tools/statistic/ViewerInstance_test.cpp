// One viewer per user, in the user's own runtime folder or not at all.
#include "platform/trace/RuntimeDir.h"
#include "tests/support/OrdinaryUser.h"
#include "tools/statistic/ViewerInstance.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pultora;
using statistic::ViewerInstance;

TEST(ViewerInstance, OnePerUserAndNoneWithoutAFolderOfTheUsersOwn)
{
    test::AsOrdinaryUser([] {
        QTemporaryDir temp;
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const QString folder = UserRuntimeDir();
        ASSERT_FALSE(folder.isEmpty());
        {
            // Both objects live in one process, and the second is refused even so. The block ends
            // them before the folder's rights change, so the refusal further down has nothing to
            // do with a lock held by first.
            ViewerInstance first, second;
            EXPECT_EQ(first.Acquire(), ViewerInstance::Acquired);
            EXPECT_TRUE(ViewerInstance::LockPath().startsWith(folder + "/")) << ViewerInstance::LockPath().toStdString();
            EXPECT_EQ(second.Acquire(), ViewerInstance::AnotherRuns);
        }
        // Others may enter the folder now.
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ExeOther));
        // Entry for others, without reading or writing, is already enough: Acquire() answers
        // CannotRun rather than AnotherRuns, problem() names the folder, and LockPath() has no
        // path to give.
        ViewerInstance refused;
        EXPECT_EQ(refused.Acquire(), ViewerInstance::CannotRun);
        EXPECT_TRUE(refused.problem().contains(folder)) << refused.problem().toStdString();
        EXPECT_EQ(ViewerInstance::LockPath(), QString());
    });
}
