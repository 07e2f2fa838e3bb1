// The console as its program composes it (core, main window with its call bar,
// link side), logged on to the simulated system, with all 2,001 ports in its
// port table file: the CPU time of an offered call from the dispatch to the
// repainted call bar, of the port table's load, and of a language text.
// The phone book is not the own database, so no VIP lookup runs.
#include "bench/support/ProgramFolder.h"
#include "console/intake/CallBarEntries.h"
#include "tests/console/callcontrol/CallRoadRig.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

callroad::Rig* rig = nullptr;

// Lets the event loop run until nothing more is pending: a view's delayed
// layout starts a zero timer that one pass only arms.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A call from the extension at a port, offered for the same port (whose line
// state the call bar shows): kind 1 without digits, so number and name come
// from the port table.
QByteArray offeredCall(int ref, int port)
{
    QByteArray m = QByteArray::fromHex("BD7E0019");
    for (int v : {ref, port, port}) {
        m += char(v >> 8);
        m += char(v & 0xFF);
    }
    m += char(1);
    m += QByteArray(16, '\xFF');
    m += char(1); // internal call
    m += '\xFF';
    return m;
}

// The measured part on its own, so that an instruction count can be taken of
// it alone: valgrind --tool=callgrind --toggle-collect='*offerOnce*'.
[[gnu::noinline]] void offerOnce(pultora::ConsoleContext& c, const QByteArray& setup, bool painted)
{
    c.intake.dispatch.OnBrontalIpTarnel(setup);
    if (painted)
        settle();
}

// Untimed: the offered call taken off the call bar again, the events settled.
void removeOffered(benchmark::State& state, pultora::ConsoleContext& c)
{
    state.PauseTiming();
    settle();
    if (c.intake.callBar.Remove_Bar_Entry("A77", 1) != 1)
        state.SkipWithError("the call did not reach the call bar");
    settle();
    state.ResumeTiming();
}

// Arguments: the port, and 1 to include the call bar's repaint that the
// event loop runs next (0: the message's handling alone).
void OfferedCall(benchmark::State& state)
{
    pultora::ConsoleContext& c = *rig->context;
    const int port = int(state.range(0));
    const bool painted = state.range(1) != 0;
    const QByteArray setup = offeredCall(77, port);
    settle();
    for (auto _ : state) {
        offerOnce(c, setup, painted);
        removeOffered(state, c);
    }
}
BENCHMARK(OfferedCall)->ArgNames({"port", "painted"})->ArgsProduct({{10, 2000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// As above with the repaint, but each call from another port near the given
// one (a caller the call bar has not shown before: its row is drawn anew).
void OfferedCallNewCaller(benchmark::State& state)
{
    pultora::ConsoleContext& c = *rig->context;
    const int from = int(state.range(0));
    settle();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int port = from < 1000 ? from + n % 900 : from - n % 900;
        ++n;
        const QByteArray setup = offeredCall(77, port);
        state.ResumeTiming();
        offerOnce(c, setup, true);
        removeOffered(state, c);
    }
}
BENCHMARK(OfferedCallNewCaller)->ArgName("port")->Arg(10)->Arg(2000)->Unit(benchmark::kMicrosecond);

void LoadPortlist2001(benchmark::State& state)
{
    for (auto _ : state)
        rig->context->Load_Portlist();
    if (rig->state().PortTable.at(2000).Nummer != QByteArray("3000"))
        state.SkipWithError("the port table was not loaded");
}
BENCHMARK(LoadPortlist2001)->Unit(benchmark::kMillisecond);

void LanguageText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rig->core->lese_Sprache(1000));
    if (rig->core->lese_Sprache(1000).isEmpty())
        state.SkipWithError("no language text 1000");
}
BENCHMARK(LanguageText)->Unit(benchmark::kMicrosecond);

// Start-up as far as the attendant is ready: the main window's load reads the
// port table file; the set-up's timers are run by hand rather than waited for.
bool start(callroad::Rig& r)
{
    if (!r.prepare("program_bench"))
        return false;
    r.core->SaveSetting("Sonstiges", "Statistik", "0");
    r.core->SaveSetting("Sonstiges", "UsedPhoneBook", "0");
    QFile ports(r.appDir.filePath("PULTOVPL.cfg"));
    if (!ports.open(QIODevice::WriteOnly) || ports.write(benchsupport::portTableFile()) <= 0)
        return false;
    ports.close();
    r.host = std::make_unique<pultora::ConsoleWindowHost>(*r.core);
    r.host->Show_Main();
    r.context = r.host->context();
    if (!QTest::qWaitFor([&] { return r.sim->loggedOn(); }, 5000))
        return false;
    r.context->life.T_ATTP_Setup_Timer();
    if (!QTest::qWaitFor([&] { return r.context->life.T_Finisch().isActive(); }, 5000))
        return false;
    r.context->life.T_Finisch().stop();
    r.context->life.T_Finisch_Timer();
    return r.state().PortTable.at(2000).Nummer == QByteArray("3000");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("PULTORA_BIN_DIR"))
        qputenv("PULTORA_BIN_DIR", PULTORA_BIN_DIR_DEFAULT);
    QApplication app(argc, argv);
    callroad::Rig r;
    if (!start(r)) {
        fprintf(stderr, "program_bench: the console did not come up against the simulated system\n");
        return 1;
    }
    rig = &r;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rig = nullptr;
    return 0;
}
