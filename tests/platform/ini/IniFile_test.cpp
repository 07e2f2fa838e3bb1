#include "platform/ini/IniFile.h"
#include "tests/support/OrdinaryUser.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace pultora;

namespace {

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

struct stat statOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(native(path).constData(), &st), 0) << path.toStdString();
    return st;
}

ini::IniDocument portDoc(const char* port)
{
    ini::IniDocument doc;
    doc.setValue("Setup", "UsedPort", port);
    return doc;
}

// The modes (and groups) the temporary file had at every moment the save
// lets a watcher see, from its making to just before the rename.
struct TempModes {
    std::vector<mode_t> seen;
    std::vector<gid_t> groups;
    ini::SaveWatch watch()
    {
        return [this](int fd) {
            struct stat st {};
            ASSERT_EQ(::fstat(fd, &st), 0);
            seen.push_back(st.st_mode & 07777);
            groups.push_back(st.st_gid);
        };
    }
};

void expectNoTempLeft(const QString& root)
{
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        EXPECT_FALSE(name.contains(".pultora-save-")) << name.toStdString();
    }
}

TEST(IniFile, ADiskThatTakesOnlyPartOfTheFileLeavesTheOldOneWholeAndNoTempFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Pultora 2.0.ini");
    ini::IniDocument doc;
    doc.setValue("Setup", "Database", "a.adb");
    ASSERT_TRUE(ini::saveIniFile(path, doc));
    const QByteArray before = read(path);
    doc.setValue("Setup", "Database", QByteArray(400, 'p'));

    // No file may grow past a little more than the present one.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = rlim_t(before.size() + 100);
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool saved = ini::saveIniFile(path, doc);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ(read(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Another user who opens the temporary file while it is being written keeps
// reading it, so it may never allow more than the file it replaces: it is
// made for its owner alone and opened up to the old mode only at the end.
// The file keeps its mode; a new file gets what the umask allows.
TEST(IniFile, TheTempFileIsNeverWiderThanTheFileItReplacesAndTheModeIsKept)
{
    test::AsOrdinaryUser([] {
        const mode_t umask = ::umask(0);
        ::umask(umask);
        const mode_t newFileMode = 0666 & ~umask;
        const std::optional<mode_t> modes[] = {0600, 0640, 0604, 0660, 0644, std::nullopt};
        for (const std::optional<mode_t>& mode : modes) {
            SCOPED_TRACE(mode ? "mode " + QByteArray::number(*mode, 8).toStdString() : std::string("a new file"));
            QTemporaryDir dir;
            const QString path = dir.filePath("Pultora 2.0.ini");
            if (mode) {
                ASSERT_TRUE(ini::saveIniFile(path, portDoc("1")));
                ASSERT_EQ(::chmod(native(path).constData(), *mode), 0);
            }
            TempModes temp;
            ASSERT_TRUE(ini::saveIniBytes(path, portDoc("2").serialize(), temp.watch()));

            const mode_t final = mode ? *mode : newFileMode;
            ASSERT_FALSE(temp.seen.empty());
            if (mode) {
                EXPECT_EQ(temp.seen.front() & 077, 0u) << "made for others too: " << std::oct << temp.seen.front();
            }
            for (mode_t seen : temp.seen)
                EXPECT_EQ(seen & ~final, 0u) << "wider than " << std::oct << final << ": " << seen;
            EXPECT_EQ(statOf(path).st_mode & 07777, final);
            EXPECT_EQ(read(path), "[Setup]\r\nUsedPort=2\r\n");
        }
    });
}

// Colleagues share a file through a group: a save leaves it in that group,
// whether the group is the file's own choice or one the folder would give a
// new file (a folder with the set-group-ID bit).
TEST(IniFile, ASaveKeepsTheGroupOfTheFileItReplaces)
{
    test::AsOrdinaryUserAlsoIn("users", [] {
        const gid_t users = ::getgrnam("users")->gr_gid;
        const gid_t own = ::getgid();
        const struct Case {
            const char* what;
            gid_t fileGroup;
            bool folderGivesUsers;
        } cases[] = {
            {"a file of the shared group", users, false},
            {"a file of the user's own group in a folder of the shared group", own, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QTemporaryDir dir;
            if (c.folderGivesUsers) {
                ASSERT_EQ(::chown(native(dir.path()).constData(), uid_t(-1), users), 0);
                ASSERT_EQ(::chmod(native(dir.path()).constData(), 02700), 0);
            }
            const QString path = dir.filePath("Pultora 2.0.ini");
            ASSERT_TRUE(ini::saveIniFile(path, portDoc("1")));
            ASSERT_EQ(::chown(native(path).constData(), uid_t(-1), c.fileGroup), 0);
            ASSERT_EQ(::chmod(native(path).constData(), 0640), 0);

            TempModes temp;
            ASSERT_TRUE(ini::saveIniBytes(path, portDoc("2").serialize(), temp.watch()));
            // The group bits are never open to another group, not even for
            // a moment.
            for (size_t i = 0; i < temp.seen.size(); ++i) {
                EXPECT_EQ(temp.seen[i] & ~mode_t(0640), 0u) << std::oct << temp.seen[i];
                if (temp.seen[i] & 070) {
                    EXPECT_EQ(temp.groups[i], c.fileGroup) << "with mode " << std::oct << temp.seen[i];
                }
            }
            const struct stat st = statOf(path);
            EXPECT_EQ(st.st_gid, c.fileGroup);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_EQ(read(path), "[Setup]\r\nUsedPort=2\r\n");
        }
    });
}

// A file of the user's in a group the user is not in (an administrator's
// chgrp) cannot keep that group; the save still goes through, in the user's
// own group, rather than leave the operator unable to save.
TEST(IniFile, AGroupTheUserMayNotGiveLeavesTheSaveToTheUsersOwnGroup)
{
    if (!test::RunsAsRoot())
        GTEST_SKIP() << "only root can give a user's file a group the user is not in";
    const passwd* op = ::getpwnam(test::OrdinaryUserName);
    ASSERT_NE(op, nullptr);
    const group* nogroup = ::getgrnam("nogroup");
    ASSERT_NE(nogroup, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("Pultora 2.0.ini");
    ASSERT_TRUE(ini::saveIniFile(path, portDoc("1")));
    ASSERT_EQ(::chown(native(dir.path()).constData(), op->pw_uid, op->pw_gid), 0);
    ASSERT_EQ(::chown(native(path).constData(), op->pw_uid, nogroup->gr_gid), 0);
    ASSERT_EQ(::chmod(native(path).constData(), 0640), 0);

    test::AsOrdinaryUser([&] {
        ASSERT_TRUE(ini::saveIniFile(path, portDoc("2")));
        const struct stat st = statOf(path);
        EXPECT_EQ(st.st_gid, ::getgid());
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(read(path), "[Setup]\r\nUsedPort=2\r\n");
    });
    expectNoTempLeft(dir.path());
}

// A save through a link writes where the system's own open of the link
// leads, relative parts resolved from the folder the link really lies in,
// and the link stays; a link that leads round in a circle is refused and
// nothing is replaced.
TEST(IniFile, ASaveThroughLinksWritesTheirRealTargetAndRefusesACycle)
{
    test::AsOrdinaryUser([] {
        const struct Case {
            const char* what;
            const char* saved;           // the path handed to the save
            const char* written;         // where the text must land; none when refused
            std::vector<const char*> links;   // must still be links afterwards
        } cases[] = {
            {"a relative link through ..", "x/a/link", "x/b/real.ini", {"x/a/link"}},
            {"that link reached through a linked folder", "a/link", "x/b/real.ini", {"a", "x/a/link"}},
            {"a chain of links ending in it", "chain", "x/b/real.ini", {"chain", "a", "x/a/link"}},
            {"a link to a file not yet made", "dangling", "fresh.ini", {"dangling"}},
            {"a cycle of two links", "c1", nullptr, {"c1", "c2"}},
            {"a link to itself", "self", nullptr, {"self"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QTemporaryDir tmp;
            const QDir dir(tmp.path());
            ASSERT_TRUE(dir.mkpath("x/a") && dir.mkpath("x/b") && dir.mkpath("b"));
            ASSERT_TRUE(ini::saveIniFile(dir.filePath("x/b/real.ini"), portDoc("1")));
            const std::pair<const char*, const char*> links[] = {
                {"x/a/link", "../b/real.ini"}, {"a", "x/a"},       {"chain", "a/link"},
                {"dangling", "fresh.ini"},     {"c1", "c2"},       {"c2", "c1"},
                {"self", "self"},
            };
            for (const auto& [name, target] : links)
                ASSERT_EQ(::symlink(target, native(dir.filePath(name)).constData()), 0) << name;

            const bool saved = ini::saveIniFile(dir.filePath(c.saved), portDoc("2"));
            EXPECT_EQ(saved, c.written != nullptr);
            if (c.written) {
                EXPECT_EQ(read(dir.filePath(c.written)), "[Setup]\r\nUsedPort=2\r\n");
            }
            if (!c.written || QByteArray(c.written) != "x/b/real.ini") {
                EXPECT_EQ(read(dir.filePath("x/b/real.ini")), "[Setup]\r\nUsedPort=1\r\n");
            }
            EXPECT_FALSE(QFile::exists(dir.filePath("b/real.ini")));
            for (const char* link : c.links)
                EXPECT_TRUE(QFileInfo(dir.filePath(link)).isSymLink()) << link;
            expectNoTempLeft(tmp.path());
        }
    });
}

// A file its owner made read-only is not written behind their back.
TEST(IniFile, AReadOnlyFileIsNotWritten)
{
    test::AsOrdinaryUser([] {
        QTemporaryDir dir;
        const QString path = dir.filePath("Pultora 2.0.ini");
        ASSERT_TRUE(ini::saveIniFile(path, portDoc("3")));
        ASSERT_EQ(::chmod(native(path).constData(), 0440), 0);
        EXPECT_FALSE(ini::saveIniFile(path, portDoc("4")));
        EXPECT_EQ(read(path), "[Setup]\r\nUsedPort=3\r\n");
        EXPECT_EQ(statOf(path).st_mode & 07777, 0440u);
        expectNoTempLeft(dir.path());
    });
}

} // namespace
