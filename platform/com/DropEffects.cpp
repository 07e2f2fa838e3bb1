/*
 * Translates between Qt's drop actions and effect bits. argsOf() collects what a handler is told
 * about a drop, and settle() applies the effect that comes back to the same event.
 */
#include "platform/com/DropEffects.h"

#include "platform/ui/KeyCodes.h"

#include <QDropEvent>

namespace dropfx {

qint32 effectsOf(Qt::DropActions a)
{
    qint32 e = 0;
    if (a & Qt::CopyAction)
        e |= 1;
    if (a & Qt::MoveAction)
        e |= 2;
    if (a & Qt::LinkAction)
        e |= 4;
    return e;
}

Qt::DropActions actionsOf(qint32 e)
{
    // Effect 3 gives copy and move; bits above 4 are ignored.
    Qt::DropActions a;
    if (e & 1)
        a |= Qt::CopyAction;
    if (e & 2)
        a |= Qt::MoveAction;
    if (e & 4)
        a |= Qt::LinkAction;
    return a;
}

Qt::DropAction actionOf(qint32 e, Qt::DropAction proposed)
{
    const Qt::DropActions a = actionsOf(e);
    if (a & proposed)
        return proposed;
    // Order decides here: effect 6 with copy proposed gives move, not link.
    for (Qt::DropAction x : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction}) {
        if (a & x)
            return x;
    }
    return Qt::IgnoreAction;
}

Args argsOf(const QDropEvent* e)
{
    Args a;
    a.effect = effectsOf(e->possibleActions());
    a.button = short(keys::buttonState(e->buttons()));
    a.shift = short(keys::shiftState(e->modifiers()));
    a.x = float(e->position().x());
    a.y = float(e->position().y());
    return a;
}

void settle(QDropEvent* e, qint32 effect)
{
    const Qt::DropAction a = actionOf(effect, e->proposedAction());
    if (a == Qt::IgnoreAction) {
        e->ignore();
        return;
    }
    // Followed by accept(), as acceptProposedAction() would put the proposed action back.
    e->setDropAction(a);
    e->accept();
}

} // namespace dropfx
