#pragma once
// The window resizer: while attached to a window, the window's controls
// follow its size; detached, they stay where they are. Controls handed to
// attach keep their share of the window: their edges are scaled by the
// factors between the window's size and its size at attach time (or the
// design size given), rounded half to even, each at least one pixel wide and
// high. Without controls the window's own layout places them, switched on
// while attached.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace pultora::ui {

class WindowResizer : public QObject {
    Q_OBJECT
public:
    explicit WindowResizer(QObject* parent = nullptr);
    ~WindowResizer() override;

    // design: the window size the controls' present places were made for
    // (they are scaled to the window at once); invalid: the window's size now.
    void attach(QWidget* window, const QList<QWidget*>& controls = {}, QSize design = QSize());
    void detach();
    bool attached() const { return !m_window.isNull(); }
    // The handle of the window attached to (0 when detached or not yet made).
    WId hWnd() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scale();

    struct Base {
        QPointer<QWidget> control;
        QRect rect;
    };
    QPointer<QWidget> m_window;
    QSize m_base;
    QList<Base> m_controls;
};

} // namespace pultora::ui
