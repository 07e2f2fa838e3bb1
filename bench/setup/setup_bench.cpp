// The settings dialog's OK over a settings file as a working console keeps
// it (the dialog's keys, window places, the settings tool's sections): all
// its keys written, the colours, BLF bold and function keys read again.
// Beside it, the same 67 keys written one change at a time and all at once.
#include "tests/console/setup/SetupRig.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

using namespace pultora;
using namespace pultora::testing;

QByteArray workingSettings()
{
    QByteArray ini = "[Setup]\r\nUsedPort=6\r\nZOVR=10.0.0.1\r\nUsed-Number=100\r\n";
    for (const char* section : {"Blf1", "Blf2", "Main", "Toolbar", "Justor"}) {
        ini += "[" + QByteArray(section) + "]\r\n";
        for (int i = 0; i < 40; ++i)
            ini += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i * 37) + "\r\n";
    }
    return ini;
}

QList<SettingsStore::Value> dialogKeys(int round)
{
    QList<SettingsStore::Value> values;
    for (int i = 0; i < 67; ++i)
        values.append({i < 30 ? "Setup" : "Sonstiges", "Key" + QByteArray::number(i), QByteArray::number(round + i)});
    return values;
}

void SetupDialogOk(benchmark::State& state)
{
    SetupRig rig;
    rig.writeSettings(workingSettings());
    rig.start();
    auto d = rig.open();
    int round = 0;
    for (auto _ : state) {
        // Every OK changes a value, so every OK replaces the file.
        d->findChild<QLineEdit*>(QStringLiteral("txt_NR_Drelk"))->setText(QString::number(++round));
        d->Command_setup_Click(0);
    }
}
BENCHMARK(SetupDialogOk)->Unit(benchmark::kMillisecond);

void SixtySevenKeysOneChangeEach(benchmark::State& state)
{
    SetupRig rig;
    rig.writeSettings(workingSettings());
    SettingsStore& store = rig.core->settings();
    int round = 0;
    for (auto _ : state) {
        for (const SettingsStore::Value& v : dialogKeys(++round))
            store.save(v.section, v.key, v.value);
    }
}
BENCHMARK(SixtySevenKeysOneChangeEach)->Unit(benchmark::kMillisecond);

void SixtySevenKeysOneChange(benchmark::State& state)
{
    SetupRig rig;
    rig.writeSettings(workingSettings());
    SettingsStore& store = rig.core->settings();
    int round = 0;
    for (auto _ : state)
        store.saveAll(dialogKeys(++round));
}
BENCHMARK(SixtySevenKeysOneChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
