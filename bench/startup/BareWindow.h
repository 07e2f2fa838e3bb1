#pragma once
// The yardstick window of the start-up benchmarks: a Qt main window with a
// menu and a 50-row list, shown.
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>

namespace startupbench {

inline void showBareWindow(QMainWindow& window)
{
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
}

} // namespace startupbench
