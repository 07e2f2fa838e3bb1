// Cost of taking in what the telephone system reports: a full port list and a
// stream of line states through the IP link's dispatch into the tables, and
// an offered call (its port lookup walks the whole port table).
#include "console/protocol/Comm.h"
#include "console/intake/Intake.h"
#include "tests/support/FakeLinkServices.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace pultora;

// The packed digits of a number below 10^8, FF-filled to four bytes.
QByteArray packed(int number)
{
    // An odd digit count gets a trailing F so that the digits pair up from the left; fromHex would
    // otherwise shift them by half a byte. 1000 becomes 10 00 FF FF, and 12345 becomes 12 34 5F
    // FF.
    QByteArray digits = QByteArray::number(number);
    if (digits.size() % 2)
        digits += 'F';
    QByteArray out = QByteArray::fromHex(digits);
    while (out.size() < 4)
        out += '\xFF';
    return out;
}

QByteArray portListMessage(int index)
{
    // The index goes out high byte first, 2000 as 07 D0, so it must stay below 65536. The name is
    // filled with FF to 16 bytes: "Extension 2000" has 14 characters and gets two.
    QByteArray m("\xBD\x7E\x0E\x18", 4);
    m += char(index >> 8);
    m += char(index & 0xFF);
    m += char(index % 50 == 0 ? 3 : 1);
    m += packed(1000 + index);
    QByteArray name = "Extension " + QByteArray::number(index);
    name += QByteArray(16 - name.size(), '\xFF');
    return m + name;
}

// The member order matters: comm is built on services, and intake on comm and on paths inside dir.
// They are destroyed in reverse, so the folder goes last.
struct Console {
    QTemporaryDir dir;
    testing::FakeLinkServices services;
    Comm comm{services};
    Intake intake{comm, {dir.filePath("PULTOVPL.cfg"), dir.filePath("NetState.idx"),
                         dir.filePath("Statistic.txt"), {}}};

    // Ports 0..2000 as the telephone system lists them at log-on.
    void takePortList()
    {
        for (int i = 0; i <= 2000; ++i)
            intake.dispatch.OnBrontalIpTarnel(portListMessage(i));
    }
};

void BM_PortList2001(benchmark::State& state)
{
    // The messages are built ahead so that only the dispatch is timed. All rounds share one
    // console: the first fills the table, later ones list the same ports again.
    Console c;
    std::vector<QByteArray> messages;
    for (int i = 0; i <= 2000; ++i)
        messages.push_back(portListMessage(i));
    for (auto _ : state) {
        for (const QByteArray& m : messages)
            c.intake.dispatch.OnBrontalIpTarnel(m);
    }
    benchmark::DoNotOptimize(c.comm.state.PortTable.at(2000).Nummer.data());
    // A run that produced error records is reported as failed, so its time is not taken for that
    // of messages handled normally.
    if (!c.services.errors.empty())
        state.SkipWithError("error records");
    state.SetItemsProcessed(state.iterations() * int64_t(messages.size()));
}
BENCHMARK(BM_PortList2001)->Unit(benchmark::kMillisecond);

void BM_LineStates10000(benchmark::State& state)
{
    Console c;
    c.takePortList();
    std::vector<QByteArray> messages;
    for (int i = 0; i < 10000; ++i) {
        // 7 and 2000 have no common factor, so every 2,000 messages reach ports 1 to 2000 once
        // each, in scattered order: 1, 8, 15 and so on. The 10,000 messages visit each port five
        // times. As 2000 is a multiple of four, a port gets the same last byte at each visit, port
        // 8 always 2.
        const int port = 1 + (i * 7) % 2000;
        QByteArray m("\xBD\x7E\x1F\x04", 4);
        m += char(port >> 8);
        m += char(port & 0xFF);
        m += char(0);
        m += char(1 + i % 4);
        messages.push_back(m);
    }
    for (auto _ : state) {
        for (const QByteArray& m : messages)
            c.intake.dispatch.OnBrontalIpTarnel(m);
    }
    benchmark::DoNotOptimize(c.comm.state.PortTable.at(8).Status);
    if (!c.services.errors.empty())
        state.SkipWithError("error records");
    state.SetItemsProcessed(state.iterations() * int64_t(messages.size()));
}
BENCHMARK(BM_LineStates10000)->Unit(benchmark::kMillisecond);

void BM_PortTableSaveAndLoad(benchmark::State& state)
{
    Console c;
    c.takePortList();
    for (auto _ : state) {
        c.intake.Save_Portlist();
        c.intake.Load_Portlist();
    }
    // A save and the load after it count as one pass over the 2,001 ports, not two.
    state.SetItemsProcessed(state.iterations() * 2001);
}
BENCHMARK(BM_PortTableSaveAndLoad)->Unit(benchmark::kMillisecond);

void BM_LoadPortlist2001(benchmark::State& state)
{
    Console c;
    c.takePortList();
    // Saved once outside the timing, so that each timed load has a file to read.
    c.intake.Save_Portlist();
    for (auto _ : state)
        c.intake.Load_Portlist();
    if (c.comm.state.PortTable.at(2000).Nummer != QByteArray("3000"))
        state.SkipWithError("the port table was not loaded");
    state.SetItemsProcessed(state.iterations() * 2001);
}
BENCHMARK(BM_LoadPortlist2001)->Unit(benchmark::kMillisecond);

// In the message below, 00 05 is the call reference, 00 0C is port 12 and 07 D0 is port 2000; the
// bytes of port 12 run across the break between two literals. Each round sends the same reference
// again, so rounds after the first repeat a call already reported.
void BM_OfferedCallAtTheLastPort(benchmark::State& state)
{
    Console c;
    c.takePortList();
    // call reference 5 from port 12 for port 2000: the state lookup walks the table
    const QByteArray setup = QByteArray::fromHex(
        "BD7E0019000500" "0C07D001" "0301234FFFFFFFFFFFFFFFFFFFFFFFFF" "00FF");
    for (auto _ : state)
        c.intake.dispatch.OnBrontalIpTarnel(setup);
    if (!c.services.errors.empty())
        state.SkipWithError("error records");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OfferedCallAtTheLastPort)->Unit(benchmark::kMicrosecond);

} // namespace
