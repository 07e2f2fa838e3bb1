// A shown window whose attention state its caller sets: one line "1" or "0"
// on standard input per change, answered with "done" once the X server has
// it. The first line written is the window's id.
#include "platform/ui/WindowAttention.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <xcb/xcb.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::cerr << "not on X11\n";
        return 2;
    }
    QWidget window;
    window.resize(200, 100);
    window.show();
    QCoreApplication::processEvents();
    std::cout << window.winId() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        pultora::ui::setWindowAttention(&window, line == "1");
        // A round trip: everything sent before it has reached the server.
        std::free(xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
        QCoreApplication::processEvents();
        std::cout << "done" << std::endl;
    }
    return 0;
}
