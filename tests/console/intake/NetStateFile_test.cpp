/*
 * Checks that the line-state file is written only when a recorded state differs from those held,
 * by dating the file back and looking whether its time has changed.
 */
#include "console/intake/NetStateFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

const QDateTime kLongAgo = QDateTime::fromSecsSinceEpoch(946684800); // 2000-01-01

// Whether the file was written since it was dated back.
bool rewritten(const QString& path) { return QFileInfo(path).lastModified() != kLongAgo; }

void dateBack(const QString& path)
{
    // ReadWrite keeps the content, where WriteOnly would empty the file. A failed ASSERT leaves
    // only this helper, not the calling test.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
}

TEST(NetStateFile, ARecordOfTheStatesHeldLeavesTheFileAChangedStateRewritesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("NetState.idx");
    NetStateFile file(path);
    ASSERT_TRUE(file.record({{"101", 3}, {"102", 4}}));
    dateBack(path);
    EXPECT_TRUE(file.record({{"101", 3}, {"102", 4}}));
    EXPECT_TRUE(file.record("102", 4));
    EXPECT_FALSE(rewritten(path)) << "the same states rewrote the file";
    EXPECT_TRUE(file.record("102", 7));
    EXPECT_TRUE(rewritten(path));
    EXPECT_EQ(file.read("101"), "3");
    EXPECT_EQ(file.read("102"), "7");
}

} // namespace
