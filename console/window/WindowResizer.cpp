/*
 * Turns a layout on for a nonzero window handle and off for zero.
 */
#include "console/window/WindowResizer.h"

#include <QLayout>

namespace pultora {

void WindowResizer::setHWnd(WId handle)
{
    m_handle = handle;
    if (!m_layout)
        return;
    m_layout->setEnabled(handle != 0);
    if (handle != 0)
        m_layout->activate();
}

} // namespace pultora
