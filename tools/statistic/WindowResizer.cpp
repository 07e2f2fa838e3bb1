/*
 * Scales child widgets along with the area they sit in. The geometry a child has when it is added
 * becomes its design rectangle; attaching scales at once and then again on each resize seen by the
 * event filter. Each pass starts from the design rectangles, so rounding does not build up.
 */
#include "tools/statistic/WindowResizer.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

namespace pultora::statistic {

WindowResizer::WindowResizer(QSize design, QObject* parent) : QObject(parent), m_design(design) {}

void WindowResizer::add(QWidget* child) { m_children.append({child, child->geometry()}); }

void WindowResizer::attach(QWidget* area)
{
    detach();
    m_area = area;
    if (area) {
        area->installEventFilter(this);
        scale();
    }
}

void WindowResizer::detach()
{
    if (m_area)
        m_area->removeEventFilter(this);
    m_area.clear();
}

bool WindowResizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        scale();
    return QObject::eventFilter(watched, event);
}

void WindowResizer::scale()
{
    if (!m_area || m_design.width() <= 0 || m_design.height() <= 0)
        return;
    const double fx = double(m_area->width()) / m_design.width();
    const double fy = double(m_area->height()) / m_design.height();
    for (const auto& [child, design] : m_children) {
        // The QPointer turns null when a child has been deleted elsewhere.
        if (!child)
            continue;
        // Edges are rounded, not sizes, so children that touch in the design still touch: at a
        // factor of 1.5, left 5 and width 5 become 8 to 15, and a neighbour at 10 starts at 15.
        const int left = int(std::lround(design.left() * fx));
        const int top = int(std::lround(design.top() * fy));
        const int right = int(std::lround((design.left() + design.width()) * fx));
        const int bottom = int(std::lround((design.top() + design.height()) * fy));
        child->setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
    }
}

}
