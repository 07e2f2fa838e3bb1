/*
 * Pins down the bytes of the outgoing CTI frames and how CtiFrameSplitter cuts a received stream
 * back into frames. A frame is a 12-byte header (six prefix bytes, payload length high byte first,
 * kind, two zero bytes) and its payload. append() feeds the splitter pieces cut anywhere, and
 * next() is called until it no longer returns Frame. After passOverOtherKinds() only frames of
 * kind 0016, the messages, are delivered and the others dropped as they arrive; pending(),
 * partial() and room() tell the reader what is held and how much more to take in.
 */
#include "console/links/IpCtiFrame.h"

#include <QList>
#include <gtest/gtest.h>

using namespace pultora;

// fromHex() skips characters that are not hex digits, so the literals can set the header fields
// apart with spaces.
static QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

TEST(IpCtiFrame, ServiceRequestIsTheFixed140Bytes)
{
    QByteArray expected = hex("00050044000600 0A00030000 0007000026B100040001");
    // 22 bytes of content and 118 zeros make up the 140.
    expected.append(118, '\0');
    EXPECT_EQ(Make_Service_Request(), expected);
    EXPECT_EQ(Make_Service_Request().size(), 140);
}

// The close frame has two zero payload bytes, as its length 0002 says; register and ping are bare
// 12-byte headers told apart by their kind, 0001 and 000F.
TEST(IpCtiFrame, FixedFrames)
{
    const CtiFixedFrames f = Init_CTI_Messages();
    EXPECT_EQ(f.CtiFrameClose, hex("001E0044001F 0002 0000 0000 0000"));
    EXPECT_EQ(f.CtiFrameRegister, hex("001E0044001F 0000 0001 0000"));
    EXPECT_EQ(f.CtiFramePing, hex("001E0044001F 0000 000F 0000"));
}

TEST(IpCtiFrame, LogonFrameForUser12)
{
    const QByteArray digest = "ab3a49247be0c7ca825463a216df770e";
    // Length 0050 announces 80 payload bytes: the user number filled up with zeros to 40 (2 + 38),
    // then 40 for the digest, here 32 characters and 8 zeros. With the header that makes 92.
    QByteArray expected = hex("001E0044001F 0050 0007 0000 3132");
    expected.append(38, '\0');
    expected += digest;
    expected.append(92 - expected.size(), '\0');
    EXPECT_EQ(Build_CTI_Logon_User_Send("12", digest), expected);
    // An over-long digest cannot spill past the 80 payload bytes.
    EXPECT_EQ(Build_CTI_Logon_User_Send("12", QByteArray(60, 'x')).size(), 92);
}

TEST(IpCtiFrame, SplitterCutsMergedAndSplitFrames)
{
    const QByteArray a = hex("001E0044001F 0003 0016 0000 7E0601");
    const QByteArray b = hex("001E0044001F 0000 000F 0000");
    QByteArray big = hex("001E0044001F 00FF 0016 0000"); // the longest message
    big.append(0xFF, 'z');
    // A frame that carries no message is bounded by its length field alone.
    QByteArray logonId = hex("001E0044001F 012C 0002 0000");
    logonId.append(300, 'i');
    const QByteArray stream = a + b + big + logonId + a;

    // Every cut point of the stream, in two pieces, gives the same five frames.
    for (int cut = 0; cut <= stream.size(); ++cut) {
        CtiFrameSplitter s;
        QList<QByteArray> frames;
        QByteArray f;
        // Draining before the second piece comes forces the splitter to carry an unfinished tail
        // from one append to the next. At the first and the last cut one of the two pieces is
        // empty.
        s.append(stream.left(cut));
        while (s.next(&f) == CtiFrameSplitter::Result::Frame)
            frames << f;
        s.append(stream.mid(cut));
        while (s.next(&f) == CtiFrameSplitter::Result::Frame)
            frames << f;
        ASSERT_EQ(frames, (QList<QByteArray>{a, b, big, logonId, a})) << "cut at " << cut;
        EXPECT_EQ(s.pending(), 0);
    }
}

TEST(IpCtiFrame, SplitterStopsAtWrongPrefix)
{
    CtiFrameSplitter s;
    QByteArray f;
    // The second byte, 1F where the prefix has 1E, is enough to refuse the stream; the splitter
    // does not wait for a whole header first.
    s.append(hex("001E0044001F 0000 000F 0000") + hex("001F"));
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::Frame);
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::BadPrefix);
    // A wrong prefix sticks: the good frame behind it is not searched for, and it takes clear() to
    // make the splitter accept data again.
    s.append(hex("001E0044001F 0000 000F 0000"));
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::BadPrefix);
    s.clear();
    s.append(hex("001E00"));
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::Incomplete);
}

// The limit of 255 payload bytes applies to kind 0016: 00FF waits for its rest, while 0100, one
// more, is refused on the header alone.
TEST(IpCtiFrame, SplitterStopsAtAMessageLongerThanAnyCanBe)
{
    struct Case {
        const char* header;
        CtiFrameSplitter::Result result;
    };
    const Case cases[] = {
        {"001E0044001F 00FF 0016 0000", CtiFrameSplitter::Result::Incomplete},
        {"001E0044001F 0100 0016 0000", CtiFrameSplitter::Result::BadLength},
        {"001E0044001F 01F4 0016 0000", CtiFrameSplitter::Result::BadLength},
        {"001E0044001F FFFF 0016 0000", CtiFrameSplitter::Result::BadLength},
        // Frames that carry no message: any length is theirs, waited for whole.
        {"001E0044001F FFFF 0000 0000", CtiFrameSplitter::Result::Incomplete},
        {"001E0044001F 012C 0002 0000", CtiFrameSplitter::Result::Incomplete},
        {"001E0044001F 0100 000F 0000", CtiFrameSplitter::Result::Incomplete},
    };
    for (const Case& c : cases) {
        CtiFrameSplitter s;
        QByteArray f;
        // The ping in front shows that a good frame ahead of a bad one is still delivered. The 100
        // payload bytes are fewer than each length in the table, so no case is complete yet.
        s.append(hex("001E0044001F 0000 000F 0000") + hex(c.header) + QByteArray(100, 'z'));
        EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::Frame) << c.header;
        EXPECT_EQ(s.next(&f), c.result) << c.header;
        // Nothing after it is taken as a frame.
        s.append(QByteArray(0x200, 'z') + hex("001E0044001F 0000 000F 0000"));
        // The other cases are left out because the 512 bytes just added complete some of them;
        // 00FF, for one, would now yield its frame.
        if (c.result == CtiFrameSplitter::Result::BadLength)
            EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::BadLength) << c.header;
    }
}

// partial() judges the frame at the front of the held bytes. With left(14) that is the header and
// two of three payload bytes, so it is begun but not whole.
TEST(IpCtiFrame, SplitterTellsAFrameBegunFromOneWaitingWhole)
{
    const QByteArray ping = hex("001E0044001F 0000 000F 0000");
    const QByteArray data = hex("001E0044001F 0003 0016 0000 7E0601");
    struct Case {
        QByteArray held;
        bool partial;
    };
    const Case cases[] = {
        {QByteArray(), false},
        {ping.left(5), true},
        {data.left(12), true},
        {data.left(14), true},
        {data, false},
        {data + ping, false},
        {data + ping.left(3), false}, // the whole frame first: the reader's turn
    };
    for (const Case& c : cases) {
        CtiFrameSplitter s;
        s.append(c.held);
        EXPECT_EQ(s.partial(), c.partial) << c.held.toHex().constData();
    }
}

namespace {
const QByteArray kMessageA = QByteArray::fromHex("001E0044001F 0003 0016 0000 7E0601");
const QByteArray kMessageB = QByteArray::fromHex("001E0044001F 0007 0016 0000 7E1F04000B0003");
const QByteArray kPing = QByteArray::fromHex("001E0044001F 0000 000F 0000");

// A frame of another kind than attendant data, with a payload of its own length.
QByteArray otherFrame(const char* idHex, int payload)
{
    // The length goes in high byte first, 300 as 01 2C. Two bytes hold it, so the payload may not
    // exceed 0xFFFF.
    QByteArray f = QByteArray::fromHex("001E0044001F") + char(payload >> 8) + char(payload & 0xFF) +
                   QByteArray::fromHex(idHex) + QByteArray::fromHex("0000");
    f.append(payload, 'o');
    return f;
}
} // namespace

TEST(IpCtiFrame, PassingOverHoldsOnlyMessagesAtEveryCut)
{
    const QByteArray logonId = otherFrame("0002", 300);
    // Of these 425 bytes only the three messages may stay, 15 + 19 + 15 = 49, which is the bound
    // checked below.
    const QByteArray stream = kMessageA + logonId + kPing + kMessageB + otherFrame("0063", 40) + kMessageA;
    for (int cut = 0; cut <= stream.size(); ++cut) {
        CtiFrameSplitter s;
        s.passOverOtherKinds();
        QList<QByteArray> frames;
        QByteArray f;
        s.append(stream.left(cut));
        // What is held is messages and at most the header of a frame not yet known.
        EXPECT_LE(s.pending(), 2 * kMessageA.size() + kMessageB.size()) << "cut at " << cut;
        while (s.next(&f) == CtiFrameSplitter::Result::Frame)
            frames << f;
        s.append(stream.mid(cut));
        while (s.next(&f) == CtiFrameSplitter::Result::Frame)
            frames << f;
        ASSERT_EQ(frames, (QList<QByteArray>{kMessageA, kMessageB, kMessageA})) << "cut at " << cut;
        EXPECT_EQ(s.pending(), 0);
        EXPECT_FALSE(s.partial());
    }
}

TEST(IpCtiFrame, AFloodOfLongFramesIsNeverHeld)
{
    CtiFrameSplitter s;
    s.passOverOtherKinds();
    QByteArray flood;
    // Each frame is 12 + 65535 bytes, so one round brings 327735 bytes and the twenty rounds more
    // than 6 million.
    for (const char* id : {"0000", "0002", "0008", "000F", "0063"})
        flood += otherFrame(id, 0xFFFF);
    QByteArray f;
    qsizetype most = 0;
    for (int round = 0; round < 20; ++round)
        for (qsizetype at = 0; at < flood.size(); at += 1460) {
            s.append(flood.mid(at, 1460));
            most = qMax(most, s.pending());
            ASSERT_EQ(s.next(&f), CtiFrameSplitter::Result::Incomplete);
        }
    // An unfinished header, at most 11 bytes, is all that may be held, because the kind must be
    // known before a payload can be dropped.
    EXPECT_LT(most, kCtiHeaderSize);
    // The flood ends on a frame border, so this message is found only if every skipped payload was
    // counted off exactly.
    s.append(kMessageB);
    ASSERT_EQ(s.next(&f), CtiFrameSplitter::Result::Frame);
    EXPECT_EQ(f, kMessageB);
}

TEST(IpCtiFrame, PassingOverBeginsWithTheFramesAlreadyHeld)
{
    const QByteArray logonId = otherFrame("0002", 300);
    CtiFrameSplitter s;
    // Switching over must sort what is already held: the whole logonId and the ping go, the
    // message stays, and of the last frame 12 header and 8 payload bytes are consumed with 292
    // still to come.
    s.append(logonId + kMessageA + kPing + logonId.left(20));
    s.passOverOtherKinds();
    EXPECT_EQ(s.pending(), kMessageA.size());
    QByteArray f;
    ASSERT_EQ(s.next(&f), CtiFrameSplitter::Result::Frame);
    EXPECT_EQ(f, kMessageA);
    // The frame begun is passed over as its rest comes, and told as unfinished till then.
    EXPECT_TRUE(s.partial());
    // The header of a frame being passed over stays readable although none of its bytes count as
    // pending.
    EXPECT_EQ(s.header(), logonId.left(kCtiHeaderSize));
    // 100 of the 292 missing bytes go by here. The next append brings the last 192 with a message
    // right behind them, which must not be swallowed.
    s.append(logonId.mid(20, 100));
    EXPECT_TRUE(s.partial());
    EXPECT_EQ(s.pending(), 0);
    s.append(logonId.mid(120) + kMessageB);
    EXPECT_FALSE(s.partial());
    ASSERT_EQ(s.next(&f), CtiFrameSplitter::Result::Frame);
    EXPECT_EQ(f, kMessageB);
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::Incomplete);
}

TEST(IpCtiFrame, AStreamOutOfStepWhenPassingOverBeginsStaysSoWithoutOtherFrames)
{
    CtiFrameSplitter s;
    // The ping between message and bad bytes is dropped without a trace, yet the error must not
    // overtake the message: that is delivered first, then BadPrefix. header() then shows the bytes
    // at fault, even when they are fewer than a header.
    s.append(kMessageA + kPing + hex("001F"));
    s.passOverOtherKinds();
    QByteArray f;
    ASSERT_EQ(s.next(&f), CtiFrameSplitter::Result::Frame);
    EXPECT_EQ(f, kMessageA);
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::BadPrefix);
    EXPECT_EQ(s.header(), hex("001F"));
}

TEST(IpCtiFrame, RoomKeepsHeldBytesWithinTheBoundButCompletesAFrameBegun)
{
    const QByteArray logonId = otherFrame("0002", 300);
    struct Case {
        const char* what;
        QByteArray held;
        bool passOver;
        qsizetype bound;
        // How many bytes may still be appended: the bound less what is held, never below 0. A
        // frame whose header is known may always be completed, or the reader would stall: a
        // message with 14 of 19 bytes gets 5 even beyond the bound. When passed over, the rest of
        // a long frame takes no space, so 290 is added to the full 100.
        qsizetype room;
    };
    const Case cases[] = {
        {"nothing held", {}, true, 100, 100},
        {"whole messages below the bound", kMessageA + kMessageA, true, 100, 100 - 2 * kMessageA.size()},
        {"whole messages at the bound", kMessageA + kMessageB, true, kMessageA.size() + kMessageB.size(), 0},
        {"whole messages beyond the bound", kMessageA + kMessageB + kMessageA, true, 20, 0},
        {"a message begun beyond the bound", kMessageA + kMessageA + kMessageB.left(14), true, 20,
         kMessageB.size() - 14},
        {"a header begun", kMessageB.left(3), true, 100, 97},
        {"a long frame begun, held whole", logonId.left(22), false, 100, logonId.size() - 22},
        {"a long frame begun, passed over", logonId.left(22), true, 100, logonId.size() - 22 + 100},
    };
    for (const Case& c : cases) {
        CtiFrameSplitter s;
        if (c.passOver)
            s.passOverOtherKinds();
        s.append(c.held);
        EXPECT_EQ(s.room(c.bound), c.room) << c.what;
    }
}

TEST(IpCtiFrame, FramesTakenOneByOneWhileMoreArriveKeepOrderAndContent)
{
    // Frame i carries i in its payload; some arrive split over two appends.
    auto frame = [](int i) {
        return QByteArray::fromHex("001E0044001F 0007 0016 0000 7E1F04") + char(i >> 8) + char(i & 0xFF) +
               QByteArray::fromHex("0003");
    };
    CtiFrameSplitter s;
    int sent = 0;
    // A backlog of 50 frames stays in the splitter while each turn takes one and adds one. After
    // 1950 turns all 2000 are sent and the last 50 drain.
    for (; sent < 50; ++sent)
        s.append(frame(sent));
    QByteArray f;
    for (int taken = 0; taken < 2000; ++taken) {
        ASSERT_EQ(s.next(&f), CtiFrameSplitter::Result::Frame) << taken;
        ASSERT_EQ(f, frame(taken)) << taken;
        if (sent < 2000) {
            const QByteArray next = frame(sent++);
            // With 19-byte frames the cut moves through 0 to 18, so it falls in prefix, length,
            // kind and payload in turn; at 0 the first append is empty.
            s.append(next.left(taken % next.size()));
            s.append(next.mid(taken % next.size()));
        }
    }
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::Incomplete);
    EXPECT_EQ(s.pending(), 0);
}
