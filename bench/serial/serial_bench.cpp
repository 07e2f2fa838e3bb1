// Framing cost on the serial CTI line: building frames and cutting a stream
// of them, whole, split into small reads, and with garbage between frames.
#include "platform/serial/CtsFrame.h"

#include <benchmark/benchmark.h>

using namespace pultora;

namespace {

QByteArray stream(int frames, bool garbage)
{
    QByteArray out;
    for (int i = 0; i < frames; ++i) {
        // a call set-up sized message with a marker byte in the payload
        QByteArray body = QByteArray::fromHex("7e0019") + QByteArray(25, char(i));
        body[5] = char(0xBD);
        out += cts::encodeFrame(body);
        if (garbage)
            out += QByteArray::fromHex("bd0000ff11");
    }
    return out;
}

void BM_EncodeFrame(benchmark::State& state)
{
    const QByteArray body = QByteArray::fromHex("7e05020101");
    for (auto _ : state)
        benchmark::DoNotOptimize(cts::encodeFrame(body));
}
BENCHMARK(BM_EncodeFrame);

void BM_ReadFrames(benchmark::State& state)
{
    const int chunk = int(state.range(0));
    const bool garbage = state.range(1) != 0;
    const QByteArray bytes = stream(1000, garbage);
    for (auto _ : state) {
        cts::FrameReader reader;
        qsizetype n = 0;
        for (qsizetype at = 0; at < bytes.size(); at += chunk)
            n += reader.feed(bytes.mid(at, chunk)).size();
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadFrames)->Args({1 << 20, 0})->Args({16, 0})->Args({1 << 20, 1});

}  // namespace
