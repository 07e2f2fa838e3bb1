/*
 * Sets a widget's cursor from a pointer number, which is the index into the table of shapes, so
 * the order of its entries matters: 7 gives SizeVerCursor.
 */
#include "platform/ui/MousePointer.h"

#include <QCursor>
#include <QWidget>

namespace cursors {

void applyMousePointer(QWidget* w, short mousePointer, const QPixmap& mouseIcon)
{
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,   Qt::ArrowCursor,      Qt::CrossCursor,    Qt::IBeamCursor,    Qt::ArrowCursor,
        Qt::SizeAllCursor, Qt::SizeBDiagCursor,  Qt::SizeVerCursor,  Qt::SizeFDiagCursor, Qt::SizeHorCursor,
        Qt::UpArrowCursor, Qt::WaitCursor,       Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor,
        Qt::SizeAllCursor,
    };
    // 1 sets an arrow of the widget's own; 0 removes its cursor, so the parent's shows.
    if (mousePointer == kCustom && !mouseIcon.isNull())
        w->setCursor(QCursor(mouseIcon));
    else if (mousePointer > 0 && mousePointer < short(sizeof(shapes) / sizeof(shapes[0])))
        w->setCursor(shapes[mousePointer]);
    else
        w->unsetCursor();
}

} // namespace cursors
