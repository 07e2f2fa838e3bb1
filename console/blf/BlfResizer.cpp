/*
 * Scales the attached controls from the rectangles recorded by attach, not from their present
 * ones, so rounding errors do not add up over repeated resizes.
 */
#include "console/blf/BlfResizer.h"

#include <cmath>

namespace pultora {

void BlfResizer::attach(QWidget* window, const QList<QWidget*>& controls)
{
    m_window = window;
    m_baseSize = window ? window->size() : QSize();
    m_controls.clear();
    for (QWidget* c : controls)
        if (c)
            m_controls.append({c, c->geometry()});
}

void BlfResizer::detach()
{
    m_window = nullptr;
    m_controls.clear();
}

void BlfResizer::windowResized()
{
    // A base size of zero would be divided by below.
    if (!m_window || m_baseSize.width() <= 0 || m_baseSize.height() <= 0)
        return;
    const double fx = double(m_window->width()) / m_baseSize.width();
    const double fy = double(m_window->height()) / m_baseSize.height();
    const auto scaled = [](int v, double f) { return int(std::nearbyint(v * f)); };
    for (const Base& b : std::as_const(m_controls)) {
        if (!b.control)
            continue;
        const int left = scaled(b.rect.left(), fx), top = scaled(b.rect.top(), fy);
        // Edges scaled, so neighbouring keys keep their gap.
        const int right = scaled(b.rect.left() + b.rect.width(), fx);
        // At factor 1.5 a key from 10 to 35 ends at 52 (52.5 rounds to even), exactly where a
        // neighbour starting at 35 begins; scaling the width alone gives 38 and ends at 53.
        const int bottom = scaled(b.rect.top() + b.rect.height(), fy);
        b.control->setGeometry(left, top, right - left, bottom - top);
    }
}

} // namespace pultora
