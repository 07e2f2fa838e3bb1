/*
 * Runs the profile functions on real files in a temporary folder made anew for each test. A test
 * lays down exact bytes with put, calls the functions by path, then compares the whole file
 * through bytes, so line ends, comments and line order are checked along with the values. The
 * tests keep no handle open between calls, so what one write leaves on disk is what the next call
 * has to work with.
 */
#include "platform/ini/Profile.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace pultora::ini;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("test.ini"); }
    void put(const QByteArray& bytes)
    {
        // Leaving scope closes f and flushes it, so the bytes are on disk before the function
        // under test opens the path.
        QFile f(path());
        // A failed ASSERT returns from put only; the calling test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes() const
    {
        QFile f(path());
        // The marker text tells a file that cannot be opened from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

} // namespace

TEST_F(ProfileTest, ReadsCutToBufferSizeLessOne)
{
    put("[S]\r\nk=" + QByteArray(300, 'x') + "\r\n");
    struct Case { int size; qsizetype length; };
    // The size counts a closing zero byte as in the Windows call: 255 gives at most 254 bytes and
    // 1 gives none. Zero and negative sizes must give an empty result too.
    for (const Case c : {Case{255, 254}, Case{2, 1}, Case{1, 0}, Case{0, 0}, Case{-5, 0}, Case{1000, 300}})
        EXPECT_EQ(GetPrivateProfileString("S", "k", "", c.size, path()).size(), c.length) << c.size;
}

TEST_F(ProfileTest, DefaultWhenMissingTrailingBlanksGone)
{
    put("[S]\r\nk=v\r\n");
    EXPECT_EQ(GetPrivateProfileString("S", "other", "dflt  ", 255, path()), QByteArray("dflt"));
    // The default is cut like a stored value: size 3 leaves two bytes.
    EXPECT_EQ(GetPrivateProfileString("T", "k", "dflt", 3, path()), QByteArray("df"));
    EXPECT_EQ(GetPrivateProfileString("S", "k", "dflt", 255, dir.filePath("none.ini")), QByteArray("dflt"));
    EXPECT_EQ(GetPrivateProfileString("s", "K", "dflt", 255, path()), QByteArray("v"));
}

TEST_F(ProfileTest, WriteCreatesFileAndSectionWithCrlf)
{
    ASSERT_TRUE(WritePrivateProfileString("Setup", "UsedPort", "6", path()));
    ASSERT_TRUE(WritePrivateProfileString("Setup", "ZOVR", "10.0.0.1", path()));
    // The literal is split after \x7f because the A of Anna is a hex digit and would be taken into
    // the escape.
    ASSERT_TRUE(WritePrivateProfileString("Blf1", "1", "201\x7f" "Anna \xff", path()));
    // Names match without case, so this changes the first line in place and keeps the spelling
    // already in the file.
    ASSERT_TRUE(WritePrivateProfileString("SETUP", "usedport", "7", path()));
    EXPECT_EQ(bytes(), QByteArray("[Setup]\r\nUsedPort=7\r\nZOVR=10.0.0.1\r\n"
                                  "[Blf1]\r\n1=201\x7f" "Anna \xff\r\n"));
    EXPECT_EQ(GetPrivateProfileString("blf1", "1", "", 255, path()), QByteArray("201\x7f" "Anna \xff"));
}

TEST_F(ProfileTest, KeepsCommentsAndForeignLinesAcrossWrites)
{
    // The input has bare LF ends and none after the last line; one write turns them all into CRLF
    // and closes the last line.
    put("; made by hand\n[A]\nx = 1 ; not a comment\n\n[B]\ny=2");
    ASSERT_TRUE(WritePrivateProfileString("B", "y", "3", path()));
    EXPECT_EQ(bytes(), QByteArray("; made by hand\r\n[A]\r\nx = 1 ; not a comment\r\n\r\n[B]\r\ny=3\r\n"));
}

TEST_F(ProfileTest, NullKeyDeletesSectionNullValueDeletesKey)
{
    put("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    // QByteArray() is null while "" is empty but not null; deletion hangs on that difference.
    ASSERT_TRUE(WritePrivateProfileString("a", "X", QByteArray(), path()));
    ASSERT_TRUE(WritePrivateProfileString("b", QByteArray(), QByteArray(), path()));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\ny=2\r\n"));
    // An empty value is a value, not a deletion.
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "", path()));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\ny=\r\n"));
    // Deleting from a file that does not exist succeeds and must not create it.
    EXPECT_TRUE(WritePrivateProfileString("Gone", QByteArray(), QByteArray(), dir.filePath("none.ini")));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.ini")));
}

TEST_F(ProfileTest, RefusedWritesLeaveTheFileAlone)
{
    put("[A]\r\nx=1\r\n");
    // Written as it stands, this value would add a line that reads as a section header.
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1\r\n[Evil]", path()));
    EXPECT_FALSE(WritePrivateProfileString("A", "x\n", "1", path()));
    EXPECT_FALSE(WritePrivateProfileString("A", "a=b", "1", path()));
    // One bad line refuses the whole set, so ok=1 is not written either.
    EXPECT_FALSE(WritePrivateProfileSection("A", {"ok=1", "bad\n"}, path()));
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "2", dir.filePath("no/such/folder/x.ini")));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nx=1\r\n"));
}

TEST_F(ProfileTest, UnreadableFileIsNeverReplaced)
{
    // Something that exists but cannot be read as a file (a folder here; a
    // file without read permission for an ordinary user) is left alone.
    ASSERT_TRUE(QDir(dir.path()).mkdir("test.ini"));
    QFile inside(dir.filePath("test.ini/keep"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    EXPECT_FALSE(WritePrivateProfileString("A", "y", "2", path()));
    EXPECT_EQ(GetPrivateProfileString("A", "y", "dflt", 255, path()), QByteArray("dflt"));
    EXPECT_TRUE(QFile::exists(dir.filePath("test.ini/keep")));
}

TEST_F(ProfileTest, WriteGoesThroughATemporaryFileAndRename)
{
    put("[A]\r\nx=1\r\n");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &before), 0);
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", path()));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &after), 0);
    // A rewrite in place would keep the inode. The old and the new file exist together until the
    // rename, so the numbers must differ.
    EXPECT_NE(before.st_ino, after.st_ino);
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
}

TEST_F(ProfileTest, SectionFunctions)
{
    put("[A]\r\n; c\r\nx=1\r\n[B]\r\n");
    ASSERT_TRUE(WritePrivateProfileSection("b", {"p=1", "q=2"}, path()));
    EXPECT_EQ(GetPrivateProfileSection("B", path()), (QList<QByteArray>{"p=1", "q=2"}));
    EXPECT_EQ(GetPrivateProfileSectionNames(path()), (QList<QByteArray>{"A", "B"}));
    EXPECT_EQ(GetPrivateProfileKeyNames("a", path()), (QList<QByteArray>{"x"}));
    EXPECT_TRUE(GetPrivateProfileKeyNames("none", path()).isEmpty());
}
