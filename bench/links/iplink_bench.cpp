// Cutting the gateway's TCP stream into frames, and the log-on digest.
#include <benchmark/benchmark.h>

#include "console/links/IpCtiFrame.h"
#include "platform/crypt/TaveronCrypt.h"

using namespace pultora;

namespace {
QByteArray stream(int frames)
{
    QByteArray s;
    for (int i = 0; i < frames; ++i) {
        QByteArray payload = QByteArray::fromHex("7E1F04000C0003");
        s += CtiFrameHeader(CTI_ATTENDANT_DATA, payload.size()) + payload;
    }
    return s;
}
} // namespace

// Frames of one connection arriving in TCP segments of the given size.
static void BM_SplitStream(benchmark::State& state)
{
    const QByteArray s = stream(1000);
    const int segment = int(state.range(0));
    for (auto _ : state) {
        CtiFrameSplitter splitter;
        QByteArray frame;
        int n = 0;
        for (int at = 0; at < s.size(); at += segment) {
            splitter.append(s.mid(at, segment));
            while (splitter.next(&frame) == CtiFrameSplitter::Result::Frame)
                ++n;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SplitStream)->Arg(7)->Arg(1460)->Arg(65536);

static void BM_LogonFrame(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Build_CTI_Logon_User_Send("12", encryptTaveronMD5("secret", "TARNELCT")));
}
BENCHMARK(BM_LogonFrame);
