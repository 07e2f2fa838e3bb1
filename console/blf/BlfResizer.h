#pragma once
// The page's window resizer: while attached, a change of the window's client
// size scales every key's place and size by the same factors, measured from
// the size the window and its keys had when it was attached.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace pultora {

class BlfResizer {
public:
    void attach(QWidget* window, const QList<QWidget*>& controls);
    void detach();
    bool attached() const { return m_window != nullptr; }
    // Called from the window's resize event.
    void windowResized();

private:
    struct Base {
        QPointer<QWidget> control;
        QRect rect;
    };
    QPointer<QWidget> m_window;
    QSize m_baseSize;
    QList<Base> m_controls;
};

} // namespace pultora
