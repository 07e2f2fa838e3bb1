// Cost of building and sending attendant messages and of parsing what the
// telephone system sends, on a link that only counts bytes.
#include "console/protocol/Codecs.h"
#include "console/protocol/Comm.h"
#include "tests/support/FakeLinkServices.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pultora;

// Settings are written as the commands go; the dial codes are those of the
// console telephone, so the en-bloc conversion costs what it costs for real.
class BenchServices : public testing::FakeLinkServices {
public:
    void SaveSetting(const QByteArray&, const QByteArray&, const QByteArray& value) override
    {
        benchmark::DoNotOptimize(value.data());
    }
    QByteArray lese_Sprache(int) const override { return {}; }
};

// Adds up the bytes and returns 0 without a device behind it, so what is timed is the building and
// handing over of a message.
class CountingSerial : public SerialCtiPort {
public:
    int16_t SendMessage(const QByteArray& message, int16_t) override
    {
        bytes += message.size();
        return 0;
    }
    int64_t bytes = 0;
};

// Reports a connection at all times, so code that asks before sending goes on to SendData.
class CountingTcp : public CtiTcpPort {
public:
    bool Connected() const override { return true; }
    void SendData(const QByteArray& frame) override { bytes += frame.size(); }
    int64_t bytes = 0;
};

// Each benchmark builds its own, so no state carries over from one to the next. Comm gets the
// services by reference and pointers to both ports; it is declared last so that it is built after
// them and destroyed before them.
struct Console {
    BenchServices services;
    CountingSerial serial;
    CountingTcp tcp;
    Comm comm{services};
    explicit Console(int interfaceType)
    {
        comm.ports.Kuvcts1 = &serial;
        comm.ports.Winsock1 = &tcp;
        // Both ports are always attached; this value says which link the commands use. The state
        // is set once here and not put back between iterations.
        comm.state.InterfaceType = interfaceType;
        comm.state.AttendantState = 4;
        comm.state.HeldCallRef = 5;
        // The dial code for BM_Toggle; the codes for the forwarding are set in that benchmark
        // itself.
        comm.FeatureCodes[K43_FEAT_TOGGLE] = "3";
    }
};

// state.range(0): 0 the serial link, 6 the IP CTI link.
void BM_Answer(benchmark::State& state)
{
    Console c(int(state.range(0)));
    for (auto _ : state)
        c.comm.commands.Sende_Annehmen(300);
}
BENCHMARK(BM_Answer)->Arg(0)->Arg(6);

void BM_Release(benchmark::State& state)
{
    Console c(int(state.range(0)));
    for (auto _ : state)
        c.comm.commands.Sende_Trennen();
}
BENCHMARK(BM_Release)->Arg(0)->Arg(6);

void BM_Toggle(benchmark::State& state)
{
    Console c(int(state.range(0)));
    for (auto _ : state)
        c.comm.commands.Sende_Makeln();
}
BENCHMARK(BM_Toggle)->Arg(0)->Arg(6);

void BM_Transfer(benchmark::State& state)
{
    Console c(int(state.range(0)));
    for (auto _ : state)
        c.comm.commands.Sende_Transfer();
}
BENCHMARK(BM_Transfer)->Arg(0)->Arg(6);

void BM_ChargeRequest(benchmark::State& state)
{
    Console c(int(state.range(0)));
    for (auto _ : state)
        c.comm.commands.Sende_Charge_Req();
}
BENCHMARK(BM_ChargeRequest)->Arg(0)->Arg(6);

void BM_DialNumber(benchmark::State& state)
{
    Console c(int(state.range(0)));
    for (auto _ : state)
        c.comm.sender.Sende_Wahl("004989123456789");
}
BENCHMARK(BM_DialNumber)->Arg(0)->Arg(6);

void BM_ForwardingOfAnExtension(benchmark::State& state)
{
    Console c(0);
    c.comm.FeatureCodes[K53_FEAT_ASSOCIATED_SERVICES] = "88";
    c.comm.FeatureCodes[K02_FEAT_CFU_ON] = "21";
    // Puts the extension to be forwarded at index 2000, the last one BM_IsPortNummerMiss fills, so
    // a lookup counting up from 0 passes all the other ports first.
    c.comm.state.PortTable.at(2000).Nummer = "4711";
    for (auto _ : state)
        c.comm.keypad.Umleitung_Tln_Direkt("4711", 1, "0815");
}
BENCHMARK(BM_ForwardingOfAnExtension);

void BM_ParseFeatureList(benchmark::State& state)
{
    Console c(0);
    // Converted from hex ahead of the loop, so only the parsing is timed. The other parse
    // benchmarks do the same.
    const QByteArray msg = QByteArray::fromHex("BD7E0F16040000020003000400FFFF06000700080009003299");
    for (auto _ : state)
        c.comm.features.Make_Feature_list(msg);
}
BENCHMARK(BM_ParseFeatureList);

void BM_ParseFeatureListOfCodes(benchmark::State& state)
{
    Console c(0);
    // The first four bytes match the message in BM_ParseFeatureList; from the fifth on, 00 instead
    // of 04, the content differs, so the same method is timed on another kind of list.
    const QByteArray msg =
        QByteArray::fromHex("BD7E0F160000B12F21FF22FF41FF42FF26FFFFFF18FF29FF10FF");
    for (auto _ : state)
        c.comm.features.Make_Feature_list(msg);
}
BENCHMARK(BM_ParseFeatureListOfCodes);

void BM_ParseFeatureData(benchmark::State& state)
{
    Console c(0);
    // The text is appended after the conversion because fromHex skips characters that are not hex
    // digits and would mangle it.
    const QByteArray msg = QByteArray::fromHex("BD7E0D16012C000000008100") + "HALVEX V2.3 x";
    for (auto _ : state)
        c.comm.features.Make_Feature_Data(msg);
}
BENCHMARK(BM_ParseFeatureData);

void BM_PackedDigits(benchmark::State& state)
{
    // Eight bytes hold sixteen half-bytes: the 13 digits 4989123456789 and three times F.
    const QByteArray field = QByteArray::fromHex("4989123456789FFF");
    for (auto _ : state)
        benchmark::DoNotOptimize(BCD_to_Nummer(field));
}
BENCHMARK(BM_PackedDigits);

void BM_IsPortNummerMiss(benchmark::State& state)
{
    Console c(0);
    // Ports 0 to 2000 get the numbers 1000 to 3000, so 99999 matches none of them and no early hit
    // can shorten the lookup.
    for (int i = 0; i <= 2000; ++i)
        c.comm.state.PortTable.at(i).Nummer = QByteArray::number(1000 + i);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.comm.state.PortTable.Is_Port_Nummer("99999"));
}
BENCHMARK(BM_IsPortNummerMiss);

} // namespace
