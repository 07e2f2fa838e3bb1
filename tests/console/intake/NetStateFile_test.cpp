#include "console/intake/NetStateFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace pultora;

namespace {

// The file's identity: a rewrite puts a new file in its place.
ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

TEST(NetStateFile, ARecordOfTheStatesHeldLeavesTheFileAChangedStateRewritesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("NetState.idx");
    NetStateFile file(path);
    ASSERT_TRUE(file.record({{"101", 3}, {"102", 4}}));
    const ino_t written = inodeOf(path);
    ASSERT_NE(written, ino_t(0));
    EXPECT_TRUE(file.record({{"101", 3}, {"102", 4}}));
    EXPECT_TRUE(file.record("102", 4));
    EXPECT_EQ(inodeOf(path), written) << "the same states rewrote the file";
    EXPECT_TRUE(file.record("102", 7));
    EXPECT_NE(inodeOf(path), written);
    EXPECT_EQ(file.read("101"), "3");
    EXPECT_EQ(file.read("102"), "7");
}

} // namespace
