#include "platform/ini/IniFileCache.h"
#include "platform/ini/Profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace pultora::ini;

namespace {

class IniFileCacheTest : public ::testing::Test {
public: // the cases below change the file through these
    QTemporaryDir dir;
    IniFileCache cache;
    QString path() const { return dir.filePath("test.ini"); }

    // Writes into the file that is there (same inode), or creates it.
    void overwrite(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A new file renamed into place (a new inode), as a writer that replaces atomically does.
    void replace(const QByteArray& bytes)
    {
        const QString other = dir.filePath("new.ini");
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path()).constData()), 0);
    }
    void setModified(time_t seconds, long nanoseconds)
    {
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path()).constData(), times, 0), 0);
    }
    QByteArray read() { return GetPrivateProfileString("S", "k", "none", 255, path(), &cache); }
};

} // namespace

TEST_F(IniFileCacheTest, AFileChangedOnDiskBetweenTwoReadsIsSeenByTheNextRead)
{
    // Each case starts at a second of its own: what one case leaves behind is
    // then never the same file to the second as what the next one writes.
    struct Case {
        const char* what;
        std::function<void(IniFileCacheTest&, time_t)> change;
        QByteArray expected;
    };
    const Case cases[] = {
        {"same size, same inode, same second, other nanoseconds",
         [](IniFileCacheTest& t, time_t s) { t.overwrite("[S]\r\nk=2\r\n"); t.setModified(s, 200); }, "2"},
        {"same size and time, replaced by rename",
         [](IniFileCacheTest& t, time_t s) { t.replace("[S]\r\nk=3\r\n"); t.setModified(s, 100); }, "3"},
        {"same inode and time, other size",
         [](IniFileCacheTest& t, time_t s) { t.overwrite("[S]\r\nk=44\r\n"); t.setModified(s, 100); }, "44"},
        {"removed", [](IniFileCacheTest& t, time_t) { QFile::remove(t.path()); }, "none"},
    };
    time_t second = 1700000000;
    for (const Case& c : cases) {
        second += 10;
        overwrite("[S]\r\nk=1\r\n");
        setModified(second, 100);
        EXPECT_EQ(read(), QByteArray("1")) << c.what;
        EXPECT_EQ(read(), QByteArray("1")) << c.what; // unchanged
        c.change(*this, second);
        EXPECT_EQ(read(), c.expected) << c.what;
    }
}

TEST_F(IniFileCacheTest, WritesThroughTheLayerAreSeenByTheNextRead)
{
    overwrite("[S]\r\nk=1\r\n");
    EXPECT_EQ(read(), QByteArray("1"));
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", path(), &cache));
    EXPECT_EQ(read(), QByteArray("2"));
    ASSERT_TRUE(WritePrivateProfileSection("S", {"k=3", "j=4"}, path(), &cache));
    EXPECT_EQ(read(), QByteArray("3"));
    EXPECT_EQ(GetPrivateProfileKeyNames("s", path(), &cache), (QList<QByteArray>{"k", "j"}));
    ASSERT_TRUE(WritePrivateProfileString("S", QByteArray(), QByteArray(), path(), &cache));
    EXPECT_EQ(read(), QByteArray("none"));
}

TEST_F(IniFileCacheTest, UnreadableFileReadsAsNothingAsWithoutCache)
{
    ASSERT_TRUE(QDir().mkpath(path())); // a folder where the file should be
    EXPECT_FALSE(cache.load(path()).has_value());
    EXPECT_EQ(read(), QByteArray("none"));
    QDir(path()).removeRecursively();
    EXPECT_TRUE(cache.load(path()).has_value()); // missing: an empty document
}
