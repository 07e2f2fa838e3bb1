// From an offered call's bytes on the gateway's socket to its entry in the
// call bar of the main window: the IP CTI link's reader (one frame per 30 ms
// tick), the dispatch, the call table and the call bar.
#include "console/core/CallBar.h"
#include "tests/console/callcontrol/CallRoadRig.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

callroad::Rig* rig = nullptr;

void OfferedCallToCallBarEntry(benchmark::State& state)
{
    pultora::CallBar& bar = rig->window().callBar();
    int ref = 100;
    for (auto _ : state) {
        const QByteArray key = "A" + QByteArray::number(ref);
        rig->sim->offerCall(ref, 11, "0891234");
        while (bar.findEntry(1, key) == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        rig->context->intake.callBar.Remove_Bar_Entry(key, 1);
        ref = ref >= 500 ? 100 : ref + 1;
        state.ResumeTiming();
    }
}
BENCHMARK(OfferedCallToCallBarEntry)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("PULTORA_BIN_DIR"))
        qputenv("PULTORA_BIN_DIR", PULTORA_BIN_DIR_DEFAULT);
    QApplication app(argc, argv);
    callroad::Rig r;
    if (!r.prepare("callcontrol_bench") || !r.start()) {
        fprintf(stderr, "callcontrol_bench: the console did not come up against the simulated system\n");
        return 1;
    }
    rig = &r;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rig = nullptr;
    return 0;
}
