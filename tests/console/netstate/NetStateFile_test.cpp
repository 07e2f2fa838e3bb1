/*
 * Checks how the network state table is kept on disk: an unchanged state leaves the file alone, a
 * changed one is written, and entries from other programs survive. The tests record states, alter
 * the file behind the object's back where needed, and compare the bytes or the modification time.
 * That time is set to a fixed date in the past, so a later write shows up as a different time.
 */
#include "console/netstate/NetStateFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace pultora;

namespace {

const QDateTime kLongAgo = QDateTime::fromSecsSinceEpoch(946684800); // 2000-01-01

// Whether the file was written since it was dated back.
bool rewritten(const QString& path) { return QFileInfo(path).lastModified() != kLongAgo; }

// A failed ASSERT here only leaves this helper; the calling test is marked as failed but runs on.
// ReadWrite opens the file without emptying it.
void dateBack(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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

TEST(NetStateFile, WhatAnotherProgramWroteBetweenTwoRecordsIsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("NetState.idx");
    NetStateFile file(path);
    ASSERT_TRUE(file.record({{"101", 3}, {"102", 4}}));
    struct Change {
        const char* how;
        QByteArray kept;
        // The changes build on each other: the second looks for the 555=8 that the first put into
        // the file.
        std::function<void()> write;
    } changes[] = {
        {"replaced", "555=8", [&] {
             QFile f(path + ".new");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("[NetState]\r\n101=3\r\n102=4\r\n555=8\r\n");
             f.close();
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + ".new", path));
         }},
        {"changed in place, same size", "555=6", [&] {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const QByteArray bytes = f.readAll().replace("555=8", "555=6");
             // readAll left the position at the end; without the seek the bytes would be appended
             // and the size would change.
             f.seek(0);
             f.write(bytes);
             f.close();
             // A later time, as the clock would give a later write.
             dateBack(path);
         }},
    };
    for (const Change& c : changes) {
        c.write();
        ASSERT_TRUE(file.record("101", 7));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        EXPECT_TRUE(now.contains(c.kept)) << c.how;
        EXPECT_TRUE(now.contains("101=7")) << c.how;
    }
}

TEST(NetStateFile, AWholeTableReplacesKnownNumbersInPlaceAndAddsNewOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("NetState.idx");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Other]\r\nx=1\r\n[netstate]\r\nAb=3\r\n204=1\r\nab=9\r\n[Tail]\r\ny=2\r\n");
    }
    NetStateFile file(path);
    // False because "a=b" cannot be a key, yet the other entries are still stored. Of the two
    // values for 204 the later one, 2, wins. "aB" matches without regard to case and changes only
    // the first match, so Ab becomes 8 and ab stays 9. The new number 300 goes to the end of its
    // section, ahead of [Tail].
    EXPECT_FALSE(file.record({{"204", 4}, {"aB", 8}, {"a=b", 2}, {"300", 6}, {"204", 2}}));
    EXPECT_EQ(contents(path),
              "[Other]\r\nx=1\r\n[netstate]\r\nAb=8\r\n204=2\r\nab=9\r\n300=6\r\n[Tail]\r\ny=2\r\n");
    EXPECT_EQ(file.read("AB"), "8");
}

} // namespace
