/*
 * Applies numeric pointer values to a child widget and checks both the cursor shape and whether
 * the widget has a cursor of its own. Values without a shape clear the cursor, so the widget falls
 * back to its parent's.
 */
#include "platform/ui/MousePointer.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

QPixmap icon()
{
    QPixmap p(8, 8);
    p.fill(Qt::red);
    return p;
}

TEST(MousePointer, ConstantsGiveTheirShapesAndTheCustomValueTheIcon)
{
    // 99 gives a bitmap cursor when it comes with an icon and clears the cursor without one. An
    // icon beside another value is ignored: 2 stays a cross.
    const struct {
        short pointer;
        bool withIcon;
        bool set;
        Qt::CursorShape shape;
    } cases[] = {
        {0, false, false, Qt::ArrowCursor},      {2, false, true, Qt::CrossCursor},
        {3, false, true, Qt::IBeamCursor},       {11, false, true, Qt::WaitCursor},
        {15, false, true, Qt::SizeAllCursor},    {16, false, false, Qt::ArrowCursor},
        {-1, false, false, Qt::ArrowCursor},     {99, true, true, Qt::BitmapCursor},
        {99, false, false, Qt::ArrowCursor},     {2, true, true, Qt::CrossCursor},
    };
    for (const auto& c : cases) {
        QWidget window;
        QWidget w(&window); // a control, not a window: a window always has a cursor of its own
        w.setCursor(Qt::PointingHandCursor); // a value the call must replace or clear
        cursors::applyMousePointer(&w, c.pointer, c.withIcon ? icon() : QPixmap());
        // Qt sets this attribute when a widget gets its own cursor and drops it on unsetCursor.
        EXPECT_EQ(w.testAttribute(Qt::WA_SetCursor), c.set) << c.pointer;
        if (c.set)
            EXPECT_EQ(w.cursor().shape(), c.shape) << c.pointer;
    }
}

} // namespace
