// Line states on two BLF pages of 300 keys each: a full port list of 2,001
// reports as the port-state messages paint them, and Refresh_BLF_Tasten over
// the whole port table (every state recorded in NetState.idx and painted);
// each with every key changing its colour, and with every key keeping it
// (the usual refresh: a key edited, the line states as they were).
#include "tests/console/blf/BlfRig.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace blf_test;

blf_test::BlfRig* rig = nullptr;

// Ports 0..2000 numbered 1000..3000; page 1 shows 1000..1299, page 2 1300..1599.
void prepare(BlfRig& r)
{
    QByteArray file;
    for (int page = 0; page < 2; ++page) {
        file += page == 0 ? "[BLF1]\r\n" : "[BLF2]\r\n";
        for (int i = 0; i < 300; ++i)
            file += QByteArray::number(i) + "=" + QByteArray::number(1000 + page * 300 + i) + "\x7F" + "Ext\r\n";
    }
    r.keyFile(file);
    for (const char* section : {"Blf1", "Blf2"}) {
        r.setting(section, "BLF_Show", "1");
        r.setting(section, "Totalcount", "300");
    }
    for (int i = 0; i <= 2000; ++i)
        r.port(i, QByteArray::number(1000 + i), 1);
    r.make();
    r.pages->Show_BLF_Forms();
}

void PortList2001OnTwoPagesOf300Keys(benchmark::State& state)
{
    std::vector<QByteArray> numbers;
    for (int i = 0; i <= 2000; ++i)
        numbers.push_back(QByteArray::number(1000 + i));
    int16_t lineState = 3;
    for (auto _ : state) {
        for (const QByteArray& n : numbers)
            rig->status->Show_BLF_Status(n, lineState, 0, 0);
        lineState = lineState == 3 ? 4 : 3; // every report changes its keys
    }
}
BENCHMARK(PortList2001OnTwoPagesOf300Keys)->Unit(benchmark::kMillisecond);

void RefreshBlfTastenWholeTable(benchmark::State& state)
{
    int16_t lineState = 3;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i <= 2000; ++i)
            rig->state.PortTable.at(i).Status = lineState;
        lineState = lineState == 3 ? 4 : 3;
        state.ResumeTiming();
        rig->pages->Refresh_BLF_Tasten();
    }
}
BENCHMARK(RefreshBlfTastenWholeTable)->Unit(benchmark::kMillisecond);

void PortList2001Unchanged(benchmark::State& state)
{
    std::vector<QByteArray> numbers;
    for (int i = 0; i <= 2000; ++i)
        numbers.push_back(QByteArray::number(1000 + i));
    for (const QByteArray& n : numbers)
        rig->status->Show_BLF_Status(n, 3, 0, 0);
    for (auto _ : state) {
        for (const QByteArray& n : numbers)
            rig->status->Show_BLF_Status(n, 3, 0, 0);
    }
}
BENCHMARK(PortList2001Unchanged)->Unit(benchmark::kMillisecond);

void RefreshBlfTastenUnchanged(benchmark::State& state)
{
    for (int i = 0; i <= 2000; ++i)
        rig->state.PortTable.at(i).Status = 4;
    rig->pages->Refresh_BLF_Tasten();
    for (auto _ : state)
        rig->pages->Refresh_BLF_Tasten();
}
BENCHMARK(RefreshBlfTastenUnchanged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("PULTORA_BIN_DIR"))
        qputenv("PULTORA_BIN_DIR", PULTORA_BIN_DIR_DEFAULT);
    QApplication app(argc, argv);
    BlfRig r;
    prepare(r);
    if (!r.page(1) || !r.page(2) || r.page(1)->keyCount() != 300 || r.page(2)->keyCount() != 300) {
        fprintf(stderr, "blf_bench: the two pages of 300 keys did not open\n");
        return 1;
    }
    rig = &r;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rig = nullptr;
    return 0;
}
