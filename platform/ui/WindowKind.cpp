/*
 * Gives dialogs their fixed-window flags and size and keeps them from staying minimised.
 * makeFixedWindow applies flags, size and watcher in that order; keepUnminimised adds the watcher
 * alone, for windows that manage their own size. The watcher is an event filter living as a child
 * of its window.
 */
#include "platform/ui/WindowKind.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pultora::ui {
namespace {

// Watches a fixed window: a minimised state is undone once the event that set it is over.
class StayUnminimised : public QObject {
public:
    static constexpr const char* kName = "StayUnminimised";
    // The window is the parent and so deletes the watcher; the object name is what keepUnminimised
    // searches for.
    explicit StayUnminimised(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowStateChange &&
            (m_window->windowState() & Qt::WindowMinimized)) {
            QPointer<QWidget> w = m_window;
            // Runs from the event loop, after the state change has been delivered. The window may
            // be deleted or hidden by then, hence the QPointer and the visibility test.
            QTimer::singleShot(0, this, [w] {
                if (!w || !w->isVisible())
                    return;
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                w->show();
                w->raise();
                w->activateWindow();
            });
        }
        // The event is only observed; the window still has to handle it.
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

Qt::WindowFlags windowFlagsOf(WindowKind kind)
{
    const Qt::WindowFlags frame = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                  Qt::MSWindowsFixedSizeDialogHint;
    return (kind == WindowKind::FixedToolWindow ? Qt::Tool : Qt::Dialog) | frame;
}

void makeFixedWindow(QWidget* window, WindowKind kind, QSize clientSize)
{
    if (!window)
        return;
    // setWindowFlags hides a visible window, so it is called only if the type or the hint bits
    // differ.
    if ((window->windowFlags() & ~Qt::WindowType_Mask) != (windowFlagsOf(kind) & ~Qt::WindowType_Mask) ||
        window->windowType() != (windowFlagsOf(kind) & Qt::WindowType_Mask))
        window->setWindowFlags(windowFlagsOf(kind));
    window->setFixedSize(clientSize);
    keepUnminimised(window);
}

void keepUnminimised(QWidget* window)
{
    // At most one watcher per window, however often this is called.
    if (window && !window->findChild<QObject*>(QLatin1String(StayUnminimised::kName), Qt::FindDirectChildrenOnly))
        new StayUnminimised(window);
}

} // namespace pultora::ui
