#include "console/phonebook/ModalWindowBusyPointer.h"

#include "platform/ui/MousePointer.h"

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace pultora {

namespace {
constexpr short kHourglass = 11;
constexpr short kDefault = 0;
} // namespace

std::function<void(bool busy)> ModalWindowBusyPointer()
{
    // Events run during the work: the window that turned busy is remembered,
    // whatever is active when the work ends.
    auto window = std::make_shared<QPointer<QWidget>>();
    return [window](bool busy) {
        if (busy)
            *window = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                        : QApplication::activeWindow();
        if (*window)
            cursors::applyMousePointer(*window, busy ? kHourglass : kDefault, QPixmap());
        if (!busy)
            *window = nullptr;
    };
}

} // namespace pultora
