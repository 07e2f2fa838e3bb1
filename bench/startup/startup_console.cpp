// The console program as its main() composes it, ended at the first paint of
// its main window. The benchmark prepares the program folder and the settings
// folder (PULTORA_BENCH_APP, PULTORA_BENCH_SETTINGS); questions are answered
// by a script and the password store is in memory, so nothing waits for a person.
#include "FirstPaint.h"

#include "bench/support/BenchConsole.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pultora"));
    startupbench::FirstPaint firstPaint("pultora::frm_main");

    benchsupport::BenchConsole console;
    if (!console.start())
        return 2;
    return app.exec();
}
