#pragma once

#include "console/core/MainWindowSeam.h"

#include <QMainWindow>

namespace pultora {

class ConsoleCore;

// An empty frame under the console's title: the main window until the
// operator window is built into the program. Closing it ends the run.
class FrameWindow : public QMainWindow, public MainWindowSeam {
    Q_OBJECT
public:
    explicit FrameWindow(ConsoleCore& core);
    void Show_Main() override;
    void Raise_Main() override;
protected:
    void closeEvent(QCloseEvent* event) override;
private:
    ConsoleCore& m_core;
    bool m_closed = false;
};

}
