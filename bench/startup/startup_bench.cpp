// Start-up to the first paint of the main window with a 2,001-port table, in
// pairs with the bare Qt window (a menu and a 50-row list) in the same run.
#include "bench/startup/StartupPairs.h"
#include "bench/support/ProgramFolder.h"

namespace {

startup::Folders* folders = nullptr;

void StartupToFirstPaint(benchmark::State& state)
{
    startup::runPairs(state, *folders);
}
BENCHMARK(StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("PULTORA_BIN_DIR"))
        qputenv("PULTORA_BIN_DIR", PULTORA_BIN_DIR_DEFAULT);
    QCoreApplication app(argc, argv);
    startup::Folders f;
    folders = &f;
    if (!benchsupport::fillProgramFolder(f.app.path())) {
        fprintf(stderr, "startup_bench: no program folder with language files at %s\n",
                qPrintable(benchsupport::binDir()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
