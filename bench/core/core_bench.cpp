// The conversions every received message and every setting goes through, and
// a settings read as start-up does about a hundred of.
#include "console/core/Conversions.h"
#include "platform/settings/SettingsStore.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pultora;

// The 27 message bytes are decoded before the loop, so only their conversion to text is timed.
static void BM_HexText(benchmark::State& state)
{
    const QByteArray msg = QByteArray::fromHex("BD7E000102030405060708090A0B0C0D0E0F101112131415161718");
    for (auto _ : state)
        benchmark::DoNotOptimize(HexText(msg));
}
BENCHMARK(BM_HexText);

static void BM_Val(benchmark::State& state)
{
    // One iteration makes three calls, so the reported time is their sum: a decimal with a leading
    // blank, a hex form with &H, and a fraction with an exponent and a trailing letter.
    for (auto _ : state) {
        benchmark::DoNotOptimize(Val(" 8454143"));
        benchmark::DoNotOptimize(Val("&HFF8000"));
        benchmark::DoNotOptimize(Val("2.5E-1x"));
    }
}
BENCHMARK(BM_Val);

static void BM_GetPiece(benchmark::State& state)
{
    // The first operand must be a QByteArray: a bare literal plus a char would move the pointer
    // instead of joining text.
    const QByteArray entry = QByteArray("201") + char(127) + "Reception desk";
    for (auto _ : state)
        benchmark::DoNotOptimize(Get_Piece(entry, QByteArray(1, char(127)), 2));
}
BENCHMARK(BM_GetPiece);

static void BM_SettingsGet(benchmark::State& state)
{
    QTemporaryDir dir;
    SettingsStore store(setting::AppName, dir.path());
    // Key150 gets 150 * 7 = 1050. The timed read spells section and key in another case than they
    // were saved in.
    for (int i = 0; i < 180; ++i)
        store.save("Setup", "Key" + QByteArray::number(i), QByteArray::number(i * 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.get("SETUP", "key150"));
}
BENCHMARK(BM_SettingsGet);

static void BM_SettingsSave(benchmark::State& state)
{
    QTemporaryDir dir;
    SettingsStore store(setting::AppName, dir.path());
    for (int i = 0; i < 180; ++i)
        store.save("Setup", "Key" + QByteArray::number(i), QByteArray::number(i));
    // The counter gives each save a value different from the one stored just before it.
    int n = 0;
    for (auto _ : state)
        store.save("Setup", "Key5", QByteArray::number(++n));
}
BENCHMARK(BM_SettingsSave);
