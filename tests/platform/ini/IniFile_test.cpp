#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pultora;

namespace {

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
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

// The replace is invisible to everything but the text: the file keeps its
// permissions, a link stays a link, and a file that may not be written stays.
TEST(IniFile, ASaveKeepsTheFilesPermissionsAndLinksAndSparesAReadOnlyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Pultora 2.0.ini");
    ini::IniDocument doc;
    doc.setValue("Setup", "UsedPort", "1");
    ASSERT_TRUE(ini::saveIniFile(path, doc));
    doc.setValue("Setup", "UsedPort", "2");

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(ini::saveIniFile(path, doc));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    const QString link = dir.filePath("link.ini");
    ASSERT_TRUE(QFile::link(path, link));
    doc.setValue("Setup", "UsedPort", "3");
    ASSERT_TRUE(ini::saveIniFile(link, doc));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(path), "[Setup]\r\nUsedPort=3\r\n");

    if (::geteuid() != 0) {   // root may write any file
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0440), 0);
        doc.setValue("Setup", "UsedPort", "4");
        EXPECT_FALSE(ini::saveIniFile(path, doc));
        EXPECT_EQ(read(path), "[Setup]\r\nUsedPort=3\r\n");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace
