#include "console/netstate/NetStateRecorder.h"
#include "tests/support/WaitFor.h"

#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pultora::test {
namespace {

struct Recorder : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath("NetState.idx");
    qint64 now = 1000;
    std::unique_ptr<NetStateRecorder> recorder =
        std::make_unique<NetStateRecorder>(path, [this] { return now; });

    QByteArray file() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The timer's tick at a moment of the manual clock, and the write it
    // started (on the writer's thread) seen through.
    void tickAt(qint64 ms)
    {
        now = ms;
        recorder->flushWhenDue();
        ASSERT_TRUE(waitFor([&] { return !recorder->writing(); }));
    }
};

TEST_F(Recorder, AFloodIsWrittenOnceAQuarterSecondAsOneReplaceWithEveryStateHeld)
{
    recorder->record("101", 3);
    tickAt(1100);
    recorder->record("102", 4);
    recorder->record("101", 7); // the later state of a number replaces the earlier
    tickAt(1249);
    EXPECT_FALSE(QFile::exists(path)) << "written before the oldest state waited its quarter second";
    // Read back from memory while not yet in the file.
    EXPECT_EQ(recorder->read("101"), "7");
    EXPECT_EQ(recorder->read("102"), "4");

    tickAt(1250);
    EXPECT_EQ(file(), "[NetState]\r\n101=7\r\n102=4\r\n");
    EXPECT_TRUE(recorder->held().isEmpty());

    // The next state starts the next quarter second: the first write's time counts for nothing.
    tickAt(1400);
    recorder->record("103", 2);
    tickAt(1600);
    EXPECT_EQ(file(), "[NetState]\r\n101=7\r\n102=4\r\n");
    EXPECT_EQ(recorder->read("103"), "2");
    tickAt(1650);
    EXPECT_EQ(file(), "[NetState]\r\n101=7\r\n102=4\r\n103=2\r\n");
}

TEST_F(Recorder, AHeldStateIsReadUnderEverySpellingOfItsKeyAndBeforeTheFilesValue)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NetState]\r\nAb=3\r\n204=1\r\n");
    f.close();
    recorder->record("  204", 6);
    recorder->record("aB", 8);
    EXPECT_EQ(recorder->read("204"), "6");
    EXPECT_EQ(recorder->read("AB"), "8");
    EXPECT_EQ(recorder->read("999"), "");
    EXPECT_FALSE(recorder->record("a=b", 2));
    EXPECT_EQ(recorder->held().size(), 2);
    tickAt(now + NetStateRecorder::FlushDelayMs);
    // The file's own spelling of a key stays.
    EXPECT_EQ(file(), "[NetState]\r\nAb=8\r\n204=6\r\n");
}

TEST_F(Recorder, WhatIsHeldIsWrittenWhenTheRecorderEnds)
{
    recorder->record("4711", 3);
    recorder.reset();
    EXPECT_EQ(file(), "[NetState]\r\n4711=3\r\n");
}

TEST_F(Recorder, AFileThatCannotBeWrittenKeepsTheStatesForTheNextAttempt)
{
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file should be
    recorder->record("4711", 3);
    EXPECT_FALSE(recorder->flush());
    EXPECT_EQ(recorder->read("4711"), "3");
    ASSERT_TRUE(QDir().rmdir(path));
    recorder->record("4712", 4);
    tickAt(now + NetStateRecorder::FlushDelayMs);
    EXPECT_EQ(file(), "[NetState]\r\n4711=3\r\n4712=4\r\n");
}

TEST(RecorderTimer, TheWriteFollowsWithoutAnyFurtherState)
{
    QTemporaryDir dir;
    NetStateRecorder recorder(dir.filePath("NetState.idx"));
    recorder.record("4711", 3);
    EXPECT_TRUE(waitFor([&] { return QFile::exists(dir.filePath("NetState.idx")); }));
    EXPECT_TRUE(recorder.held().isEmpty());
}

} // namespace
} // namespace pultora::test
