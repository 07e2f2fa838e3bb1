/*
 * Checks the framing of a serial byte stream and the watch on the DSR line. A frame is the byte
 * bd, a two-byte length with the high byte first, then the body. The reader keeps unfinished input
 * between feed calls, so a frame may arrive in pieces of any cut, and the caller drops a stalled
 * one with dropPartial. The watch likewise keeps state from sample to sample.
 */
#include "platform/serial/CtsFrame.h"
#include "platform/serial/DsrWatch.h"

#include <gtest/gtest.h>

using namespace pultora;

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

QList<QByteArray> bodies(std::initializer_list<const char*> list)
{
    QList<QByteArray> out;
    for (const char* b : list)
        out.append(hex(b));
    return out;
}
}  // namespace

TEST(CtsFrame, EncodesMarkerBigEndianLengthAndBody)
{
    EXPECT_EQ(cts::encodeFrame(hex("7e05020101")), hex("bd00057e05020101"));
    // 300 is 0x012c, so the length bytes are 01 and 2c.
    EXPECT_EQ(cts::encodeFrame(QByteArray(300, 'x')).left(3), hex("bd012c"));
    EXPECT_EQ(cts::encodeFrame(QByteArray(1024, 'x')).size(), 1027);
    // A body over 1024 bytes or an empty one gives no frame at all.
    EXPECT_TRUE(cts::encodeFrame(QByteArray(1025, 'x')).isEmpty());
    EXPECT_TRUE(cts::encodeFrame(QByteArray()).isEmpty());
    EXPECT_EQ(cts::controlFrame(cts::StartApi2Request), hex("bd0001f0"));
}

TEST(CtsFrame, ReaderCutsTheStream)
{
    struct Case {
        const char* name;
        std::vector<const char*> chunks;
        QList<QByteArray> expected;
    };
    // The length decides where a body ends, so a bd inside it starts nothing new. Lengths 0 and
    // 0x0401, which is 1025, are refused, and the reader must still find the good frame right
    // behind them.
    const Case table[] = {
        {"one frame", {"bd00057e05020101"}, bodies({"7e05020101"})},
        {"marker inside payload", {"bd000543bd00bdbd"}, bodies({"43bd00bdbd"})},
        {"two frames in one read", {"bd000144bd00024541"}, bodies({"44", "4541"})},
        {"split in header", {"bd", "00", "0244", "41"}, bodies({"4441"})},
        {"split in body", {"bd00037e15", "00bd0001", "44"}, bodies({"7e1500", "44"})},
        {"garbage before", {"0102ff3344bd000144"}, bodies({"44"})},
        {"zero length is garbage", {"bd0000bd000144"}, bodies({"44"})},
        {"length above 1024 is garbage", {"bd0401bd000144"}, bodies({"44"})},
    };
    for (const Case& c : table) {
        cts::FrameReader reader;
        QList<QByteArray> got;
        for (const char* chunk : c.chunks)
            got += reader.feed(hex(chunk));
        EXPECT_EQ(got, c.expected) << c.name;
        // Each stream ends on a whole frame, so nothing may be left waiting.
        EXPECT_FALSE(reader.partial()) << c.name;
    }
}

TEST(CtsFrame, ReaderTakesTheLargestFrame)
{
    cts::FrameReader reader;
    const QByteArray body(1024, '\xbd');
    EXPECT_EQ(reader.feed(cts::encodeFrame(body)), QList<QByteArray>{body});
}

TEST(CtsFrame, StalledFrameIsDroppedAndTheNextOneRead)
{
    cts::FrameReader reader;
    // The header announces 16 bytes and only two follow, so the reader holds five bytes in all.
    EXPECT_TRUE(reader.feed(hex("bd00107e00")).isEmpty());
    EXPECT_TRUE(reader.partial());
    reader.dropPartial();
    EXPECT_FALSE(reader.partial());
    EXPECT_EQ(reader.feed(hex("bd000144")), bodies({"44"}));
    // The five dropped bytes count as skipped; without dropPartial the next frame would have been
    // taken as part of the old body.
    EXPECT_EQ(reader.skippedBytes(), 5);
}

TEST(DsrWatch, LostAndBackOnlyOnALineWithModemSignals)
{
    using E = DsrWatch::Event;
    struct Case {
        std::vector<bool> samples;
        std::vector<std::optional<E>> events;
    };
    // Lost needs an earlier high sample and comes once, at the fall. The first rise gives no Back,
    // because nothing was lost before it.
    const Case cases[] = {
        {{false, false, false}, {std::nullopt, std::nullopt, std::nullopt}},   // no modem lines
        {{true, true, false, false, true}, {std::nullopt, std::nullopt, E::Lost, std::nullopt, E::Back}},
        {{false, true, false}, {std::nullopt, std::nullopt, E::Lost}},          // DSR came up late
    };
    for (const Case& c : cases) {
        DsrWatch w;
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_EQ(w.sample(c.samples[i]), c.events[i]) << i;
    }
}
