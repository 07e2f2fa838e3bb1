#pragma once
// Makes a window's controls follow the window's size while it is attached
// (its window handle set to the window's), and leaves them where they are
// once detached (handle 0).
#include <QPointer>
#include <QWidget>

class QLayout;

namespace pultora {

class WindowResizer {
public:
    explicit WindowResizer(QLayout* layout) : m_layout(layout) {}
    void setHWnd(WId handle);
    WId hWnd() const { return m_handle; }

private:
    QLayout* m_layout;
    WId m_handle = 0;
};

} // namespace pultora
