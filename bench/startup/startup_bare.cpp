// The yardstick for the console's start-up: a bare Qt main window with a menu
// and a 50-row list, ended at its first paint.
#include "FirstPaint.h"

#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    startupbench::FirstPaint firstPaint("QMainWindow");
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About"));
    auto* list = new QListWidget(&window);
    for (int i = 1; i <= 50; ++i)
        list->addItem(QStringLiteral("Row %1").arg(i));
    window.setCentralWidget(list);
    window.resize(400, 530);
    window.show();
    return app.exec();
}
