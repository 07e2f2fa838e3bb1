// Start-up to the first paint of the main window with both BLF pages of 300
// keys each shown at start, in pairs with the bare Qt window (a menu and a
// 50-row list) in the same run, with the peak resident memory of each; then
// two pages of plain widgets before the bare window, in the same pairs.
#include "bench/startup/StartupPairs.h"

#include <QFile>
#include <pwd.h>

namespace {

const startup::Folders* folders = nullptr;

// Both pages shown with 300 keys, the keys numbered 1000.. on page 1 and
// 1300.. on page 2, named as the port table names their ports.
bool preparePages(const startup::Folders& folders)
{
    QByteArray keys;
    for (int page = 0; page < 2; ++page) {
        keys += page == 0 ? "[BLF1]\r\n" : "[BLF2]\r\n";
        for (int i = 0; i < 300; ++i) {
            const int port = page * 300 + i;
            keys += QByteArray::number(i) + "=" + QByteArray::number(1000 + port) + "\x7F" + "Extension "
                + QByteArray::number(port) + "\r\n";
        }
    }
    const passwd* pw = getpwuid(geteuid());
    if (!pw || !pw->pw_name)
        return false;
    QFile keyFile(folders.app.filePath(QString::fromLocal8Bit(pw->pw_name) + QStringLiteral(".cfg")));
    QFile settings(folders.settings.filePath(QStringLiteral("Pultora 2.0.ini")));
    const QByteArray ini = "[Blf1]\r\nBLF_Show=1\r\nTotalcount=300\r\nCaption=Page 1\r\n"
                           "[Blf2]\r\nBLF_Show=1\r\nTotalcount=300\r\nCaption=Page 2\r\n";
    return keyFile.open(QIODevice::WriteOnly) && keyFile.write(keys) == keys.size()
        && settings.open(QIODevice::WriteOnly) && settings.write(ini) == ini.size();
}

void StartupWithBothBlfPagesOf300Keys(benchmark::State& state)
{
    startup::runPairs(state, *folders);
}
BENCHMARK(StartupWithBothBlfPagesOf300Keys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The least two pages of widget keys cost: plain widgets in the console's place.
void StartupWithTwoPagesOfPlainWidgets(benchmark::State& state)
{
    startup::runPairs(state, *folders, "startup_plain_pages");
}
BENCHMARK(StartupWithTwoPagesOfPlainWidgets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return startup::runMain(argc, argv, "startup_blf_bench", folders, preparePages);
}
