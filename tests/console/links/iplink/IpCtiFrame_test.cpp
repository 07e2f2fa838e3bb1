#include "console/links/IpCtiFrame.h"

#include <QList>
#include <gtest/gtest.h>

using namespace pultora;

static QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

TEST(IpCtiFrame, ServiceRequestIsTheFixed140Bytes)
{
    QByteArray expected = hex("00050044000600 0A00030000 0007000026B100040001");
    expected.append(118, '\0');
    EXPECT_EQ(Make_Service_Request(), expected);
    EXPECT_EQ(Make_Service_Request().size(), 140);
}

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
    s.append(hex("001E0044001F 0000 000F 0000") + hex("001F"));
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::Frame);
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::BadPrefix);
    s.append(hex("001E0044001F 0000 000F 0000"));
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::BadPrefix);
    s.clear();
    s.append(hex("001E00"));
    EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::Incomplete);
}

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
        s.append(hex("001E0044001F 0000 000F 0000") + hex(c.header) + QByteArray(100, 'z'));
        EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::Frame) << c.header;
        EXPECT_EQ(s.next(&f), c.result) << c.header;
        // Nothing after it is taken as a frame.
        s.append(QByteArray(0x200, 'z') + hex("001E0044001F 0000 000F 0000"));
        if (c.result == CtiFrameSplitter::Result::BadLength)
            EXPECT_EQ(s.next(&f), CtiFrameSplitter::Result::BadLength) << c.header;
    }
}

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
