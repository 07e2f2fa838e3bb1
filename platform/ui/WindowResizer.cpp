/*
 * Scales a window's controls along with it, or lets its layout do so. attach records each
 * control's rectangle and the base size, and an event filter then calls scale on each resize.
 * Scaling starts from the recorded rectangles and not from the current ones, so rounding errors do
 * not add up over many resizes.
 */
#include "platform/ui/WindowResizer.h"

#include "platform/ui/Twips.h"

#include <QEvent>
#include <QLayout>
#include <algorithm>

namespace pultora::ui {

WindowResizer::WindowResizer(QObject* parent) : QObject(parent) {}

WindowResizer::~WindowResizer() { detach(); }

void WindowResizer::attach(QWidget* window, const QList<QWidget*>& controls, QSize design)
{
    // Drops the former window first, so its filter and recorded controls do not mix with the new
    // ones.
    detach();
    if (!window)
        return;
    m_window = window;
    m_base = design.isValid() ? design : window->size();
    for (QWidget* c : controls)
        if (c)
            m_controls.append({c, c->geometry()});
    window->installEventFilter(this);
    if (m_controls.isEmpty()) {
        if (QLayout* layout = window->layout()) {
            layout->setEnabled(true);
            layout->activate();
        }
    } else if (design.isValid()) {
        // The window may already differ from the design size, and no resize event need follow.
        scale();
    }
}

void WindowResizer::detach()
{
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    if (m_controls.isEmpty())
        if (QLayout* layout = m_window->layout())
            layout->setEnabled(false);
    m_window.clear();
    m_controls.clear();
}

WId WindowResizer::hWnd() const
{
    return m_window ? m_window->window()->internalWinId() : 0;
}

bool WindowResizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        scale();
    return QObject::eventFilter(watched, event);
}

void WindowResizer::scale()
{
    if (!m_window || m_base.width() <= 0 || m_base.height() <= 0)
        return;
    const double fx = double(m_window->width()) / m_base.width();
    const double fy = double(m_window->height()) / m_base.height();
    const auto scaled = [](int v, double f) { return twips::roundHalfEven(v * f); };
    for (const Base& b : std::as_const(m_controls)) {
        if (!b.control)
            continue;
        // Edges scaled, so neighbouring controls keep their gap.
        const int left = scaled(b.rect.left(), fx), top = scaled(b.rect.top(), fy);
        // At factor 1.5, neighbours at 0 to 5 and 5 to 10 become 0 to 8 and 8 to 15. Scaled widths
        // would be 8 each and overrun 15. left + width is used because QRect::right() is one less.
        const int right = scaled(b.rect.left() + b.rect.width(), fx);
        const int bottom = scaled(b.rect.top() + b.rect.height(), fy);
        b.control->setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
    }
}

} // namespace pultora::ui
