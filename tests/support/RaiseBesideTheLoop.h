#pragma once
// Asks another program's window to come to the front from a thread beside the
// event loop, so that a server of this process answers the request meanwhile.
#include "platform/shell/WindowRaise.h"

#include <QByteArray>
#include <QCoreApplication>
#include <atomic>
#include <thread>

namespace pultora::test {

// The answer of Activate_Window for the title.
inline bool askBesideTheLoop(const QByteArray& title)
{
    std::atomic<int> answer{-1};
    std::thread asker([&] { answer = Activate_Window(title) ? 1 : 0; });
    while (answer < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    asker.join();
    return answer == 1;
}

} // namespace pultora::test
