// Start-up to the first paint of the main window with a 2,001-port table, in
// pairs with the bare Qt window (a menu and a 50-row list) in the same run.
#include "bench/startup/StartupPairs.h"

namespace {

const startup::Folders* folders = nullptr;

void StartupToFirstPaint(benchmark::State& state)
{
    startup::runPairs(state, *folders);
}
BENCHMARK(StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return startup::runMain(argc, argv, "startup_bench", folders);
}
