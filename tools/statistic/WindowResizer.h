#pragma once
// The window resizer: while attached to a window, the child widgets it was
// given keep their share of the window's client area as the window's size changes.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace pultora::statistic {

class WindowResizer : public QObject {
    Q_OBJECT
public:
    // design: the client size the children's geometries were laid out for.
    explicit WindowResizer(QSize design, QObject* parent = nullptr);
    void add(QWidget* child);
    void attach(QWidget* area);
    void detach();
    bool attached() const { return !m_area.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scale();

    QSize m_design;
    QPointer<QWidget> m_area;
    QList<QPair<QPointer<QWidget>, QRect>> m_children;
};

}
