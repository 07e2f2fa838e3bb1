// The folder of the user's locks and local sockets, as ordinary users of one
// machine find it: a folder no other user owns or may enter, or none at all.
#include "platform/trace/RuntimeDir.h"
#include "tests/support/OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pultora;

namespace {

// A temporary folder every user may make entries in, as /tmp is.
struct SharedTemp {
    SharedTemp() { ::chmod(QFile::encodeName(dir.path()).constData(), 01777); }
    QString path() const { return dir.path(); }
    QTemporaryDir dir;
};

struct Entry {
    bool folder = false;
    uid_t owner = 0;
    mode_t mode = 0;
};

Entry entryAt(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {S_ISDIR(st.st_mode), st.st_uid, mode_t(st.st_mode & 07777)};
}

uid_t uidOf(const char* user)
{
    const passwd* pw = ::getpwnam(user);
    return pw ? pw->pw_uid : uid_t(-1);
}

} // namespace

TEST(RuntimeDir, IsTheSessionsPrivateFolderElseOneOfTheUsersOwnNamedByItsId)
{
    SharedTemp shared;
    test::AsOrdinaryUser([&] {
        qputenv("TMPDIR", QFile::encodeName(shared.path()));
        QTemporaryDir session;   // 0700, this user's
        QTemporaryDir wide;
        ASSERT_TRUE(QFile::setPermissions(wide.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                           | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                           | QFile::ExeOther));
        const QString own = shared.path() + "/" + QFileInfo(UserRuntimeDir()).fileName();
        struct Case {
            const char* name;
            QString xdg;   // empty: XDG_RUNTIME_DIR unset
            QString used;
        } cases[] = {
            {"no session folder", QString(), own},
            {"the session's own private folder", session.path(), session.path()},
            {"a session folder others may enter", wide.path(), own},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            if (c.xdg.isEmpty())
                qunsetenv("XDG_RUNTIME_DIR");
            else
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.xdg));
            EXPECT_EQ(UserRuntimeDir().toStdString(), c.used.toStdString());
        }
        qunsetenv("XDG_RUNTIME_DIR");
        // The fallback lies in the temporary folder, named by the user id, and
        // is the user's alone.
        EXPECT_TRUE(QFileInfo(own).fileName().endsWith("-" + QString::number(::geteuid()))) << own.toStdString();
        const Entry e = entryAt(own);
        EXPECT_TRUE(e.folder);
        EXPECT_EQ(e.owner, ::geteuid());
        EXPECT_EQ(e.mode, mode_t(0700));
        EXPECT_EQ(UserSocketPath("MyIncomingMessage").toStdString(), (own + "/MyIncomingMessage").toStdString());
    });
}

// The name of the user's folder taken before the user came: by another user
// (to read the user's sockets, or by chance), or by the user with a mode that
// lets others in. Such a folder is not used, and none other is put in its place.
TEST(RuntimeDir, AFolderOfThatNameThatIsNotTheUsersAloneIsRefused)
{
    const uid_t op2 = uidOf(test::SecondUserName);
    struct Case {
        const char* name;
        bool bySecondUser;
        mode_t mode;           // 0: a link to a folder of the maker's instead
    } cases[] = {
        {"another user's private folder", true, 0700},
        {"another user's open folder", true, 0777},
        {"a link to another user's folder", true, 0},
        {"the user's own, others may read and enter", false, 0755},
        {"the user's own, others may enter", false, 0711},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedTemp shared;
        // The name of the user's folder: made once, then given up.
        test::AsOrdinaryUser([&] {
            qputenv("TMPDIR", QFile::encodeName(shared.path()));
            const QFileInfo own(UserRuntimeDir());
            ASSERT_TRUE(own.isDir());
            ASSERT_TRUE(QDir().rmdir(own.filePath()));
            QFile note(shared.path() + "/name");
            ASSERT_TRUE(note.open(QIODevice::WriteOnly));
            note.write(QFile::encodeName(own.fileName()));
        });
        QFile note(shared.path() + "/name");
        ASSERT_TRUE(note.open(QIODevice::ReadOnly));
        const QString name = QFile::decodeName(note.readAll());
        note.close();
        ASSERT_TRUE(note.remove());
        ASSERT_FALSE(name.isEmpty());
        const QString taken = shared.path() + "/" + name;

        auto make = [&] {
            const QByteArray path = QFile::encodeName(taken);
            if (c.mode == 0) {
                const QByteArray target = QFile::encodeName(shared.path()) + "/elsewhere";
                ASSERT_EQ(::mkdir(target.constData(), 0700), 0);
                ASSERT_EQ(::symlink(target.constData(), path.constData()), 0);
            } else {
                ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
                ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
            }
        };
        if (c.bySecondUser) {
            test::AsSecondUser(make);
            ASSERT_EQ(entryAt(taken).owner, op2);
        } else {
            test::AsOrdinaryUser(make);
        }
        const Entry before = entryAt(taken);

        test::AsOrdinaryUser([&] {
            qputenv("TMPDIR", QFile::encodeName(shared.path()));
            EXPECT_EQ(UserRuntimeDir().toStdString(), "");
            EXPECT_EQ(UserSocketPath("MyIncomingMessage").toStdString(), "");
        });
        // Left as it was, and nothing was made beside it.
        const Entry after = entryAt(taken);
        EXPECT_EQ(after.owner, before.owner);
        EXPECT_EQ(after.mode, before.mode);
        QStringList expected{name};
        if (c.mode == 0)
            expected << "elsewhere";
        expected.sort();
        EXPECT_EQ(QDir(shared.path())
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name)
                      .join(' ')
                      .toStdString(),
                  expected.join(' ').toStdString());
    }
}
