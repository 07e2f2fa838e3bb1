// The simulated exchange's answers to the attendant's call control where the
// whole-console runs do not reach: transfer to a dialled party, parking when
// the low positions are taken, retrieving among several held calls.
#include "tests/sim/SimExchange.h"

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
// Readable failures: the messages as text.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"' << b.constData() << '"';
}
QT_END_NAMESPACE

namespace telsim {
namespace {

using List = QList<QByteArray>;

QByteArray key(char digit)
{
    const char code = digit == '0' ? char(0x4A) : char(0x40 + digit - '0');
    return QByteArray(1, char(0x40)) + code;
}

List hex(const List& messages)
{
    List out;
    for (const QByteArray& m : messages)
        out << m.toHex(' ').toUpper();
    return out;
}

struct Exchange : SimExchange {
    // What the system answers to each digit key, its messages joined by " | ".
    List keys(const QByteArray& digits)
    {
        List out;
        for (char d : digits)
            out << hex(take(key(d))).join(" | ");
        return out;
    }
    List command(const char* bytes) { return hex(take(QByteArray::fromHex(bytes))); }
    void connect(int ref)
    {
        offerCall(ref, 11, "0891234");
        take(QByteArray::fromHex("7E000200") + char(ref));
    }
};

TEST(SimAttendant, TransferJoinsTheWaitingCallerWithTheDialledParty)
{
    Exchange x;
    x.connect(20);
    EXPECT_EQ(x.command("7E0200"), (List{"7E 06 05 00 14 FF FF 00", "7E 1F 04 00 0A 04 03"}));
    EXPECT_EQ(x.keys("101"), (List{"", "",
                                   "7E 02 18 01 90 00 0A 00 0B 01 10 1F FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00"
                                   " | 7E 03 18 01 90 00 0A 00 0B 00 01 10 1F FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
                                   " | 7E 1F 04 00 0A 04 03"}));
    EXPECT_EQ(x.currentCall, 400);
    EXPECT_EQ(x.command("7E0B00"), (List{"7E 01 03 00 14 00", "7E 01 03 01 90 00", "7E 1F 04 00 0A 00 01"}));
    EXPECT_TRUE(x.calls.isEmpty());
    EXPECT_EQ(x.consultHeldCall, -1);
}

TEST(SimAttendant, ReturnReleasesThePartyAndBringsTheCallerBack)
{
    Exchange x;
    x.connect(20);
    x.command("7E0200");
    x.keys("102");
    EXPECT_EQ(x.command("7E0C02FFFF"), (List{"7E 01 03 01 90 00", "7E 06 05 FF FF 00 14 00", "7E 1F 04 00 0A 04 03"}));
    EXPECT_EQ(x.currentCall, 20);
}

TEST(SimAttendant, ParkPositionsAndHeldCallsAreTakenDigitByDigit)
{
    Exchange x;
    const QByteArray parkCode = QByteArray::fromHex("454B4546"); // *56
    for (int ref = 1; ref <= 9; ++ref) {
        x.connect(ref);
        x.take(parkCode);
        EXPECT_EQ(x.keys(QByteArray::number(ref)).first().left(14), "7E 0B 02 0" + QByteArray::number(ref) + " 01");
    }
    // With 1 to 9 taken the console parks at 10: "1" alone must wait for the "0".
    x.connect(10);
    x.take(parkCode);
    EXPECT_EQ(x.keys("10"), (List{"", "7E 0B 02 0A 01 | 7E 1F 04 00 0A 00 01"}));

    // Held at 11 and 12: "1" waits, "2" retrieves the call at 12.
    x.connect(30);
    EXPECT_EQ(x.command("7E0400"), (List{"7E 0A 04 11 FF FF 01", "7E 1F 04 00 0A 00 01"}));
    x.connect(31);
    EXPECT_EQ(x.command("7E0400"), (List{"7E 0A 04 12 FF FF 01", "7E 1F 04 00 0A 00 01"}));
    x.take(QByteArray::fromHex("454C4547")); // #57
    EXPECT_EQ(x.keys("12"), (List{"", "7E 0A 04 12 FF FF 00"
                                      " | 7E 03 18 00 1F 00 0B 00 0A 00 01 08 91 23 4F FF FF FF FF FF FF FF FF FF FF FF FF"
                                      " | 7E 1F 04 00 0A 04 03"}));
    EXPECT_EQ(x.currentCall, 31);
    EXPECT_TRUE(x.unknown.isEmpty());
}

TEST(SimAttendant, SetUpRequestsAreAnsweredFromTheConfiguredOneOn)
{
    const QByteArray request = QByteArray::fromHex("7E05020101");
    const QByteArray end = QByteArray::fromHex("7E0601");
    const struct {
        int from;
        QList<bool> answered;   // for the first four requests
    } cases[] = {
        {1, {true, true, true, true}},
        {3, {false, false, true, true}},
        {0, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SimExchange x;
        x.answerSetupFrom = c.from;
        QList<bool> answered;
        for (int i = 0; i < 4; ++i) {
            const List out = x.take(request);
            answered << !out.isEmpty();
            if (!out.isEmpty()) {
                EXPECT_EQ(out, x.setupAnswer());
                x.take(end);   // the console ends and starts again
            }
        }
        EXPECT_EQ(answered, c.answered) << c.from;
        EXPECT_EQ(x.setupRequests, 4);
        EXPECT_TRUE(x.unknown.isEmpty());
    }
}

} // namespace
} // namespace telsim
