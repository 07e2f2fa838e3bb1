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

// Messages that waited for the reader, taken one by one from the front while
// as many again arrive behind them.
static void BM_TakeFromTheFront(benchmark::State& state)
{
    const int held = int(state.range(0));
    const QByteArray s = stream(held);
    const QByteArray one = stream(1);
    for (auto _ : state) {
        CtiFrameSplitter splitter;
        splitter.append(s);
        QByteArray frame;
        for (int i = 0; i < held; ++i) {
            splitter.next(&frame);
            splitter.append(one);
        }
        benchmark::DoNotOptimize(frame);
    }
    state.SetItemsProcessed(state.iterations() * held);
}
BENCHMARK(BM_TakeFromTheFront)->Arg(4)->Arg(1000)->Arg(100000);

// After the log-on: frames of another kind with the longest payload, in reads
// of the socket's size, passed over as they come.
static void BM_PassOverLongFrames(benchmark::State& state)
{
    QByteArray flood;
    for (int i = 0; i < 16; ++i)
        flood += CtiFrameHeader(CTI_LOGON_ID, 0xFFFF) + QByteArray(0xFFFF, 'o');
    const int read = 64 * 1024;
    for (auto _ : state) {
        CtiFrameSplitter splitter;
        splitter.passOverOtherKinds();
        for (qsizetype at = 0; at < flood.size(); at += read)
            splitter.append(flood.mid(at, read));
        benchmark::DoNotOptimize(splitter.pending());
    }
    state.SetBytesProcessed(state.iterations() * flood.size());
}
BENCHMARK(BM_PassOverLongFrames);

static void BM_LogonFrame(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Build_CTI_Logon_User_Send("12", encryptTaveronMD5("secret", "TARNELCT")));
}
BENCHMARK(BM_LogonFrame);
