// The yardstick for the console's start-up: a bare Qt main window with a menu
// and a 50-row list, ended at its first paint.
#include "BareWindow.h"
#include "FirstPaint.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    startupbench::FirstPaint firstPaint("QMainWindow");
    QMainWindow window;
    startupbench::showBareWindow(window);
    return app.exec();
}
