#pragma once
// Drag and drop as the controls' events carry it: drop effects as bits (none 0,
// copy 1, move 2, link 4) in place of Qt's drop actions, and the arguments of
// a drop or a move over a control.
#include <Qt>

class QDropEvent;

namespace dropfx {

qint32 effectsOf(Qt::DropActions actions);
Qt::DropActions actionsOf(qint32 effects);
// The one action a drop takes: the proposed one when allowed, else the first allowed.
Qt::DropAction actionOf(qint32 effects, Qt::DropAction proposed);

// Effect (the actions the source allows), buttons held, shift bits and position.
struct Args {
    qint32 effect = 0;
    short button = 0;
    short shift = 0;
    float x = 0;
    float y = 0;
};
Args argsOf(const QDropEvent* e);

// Lets a drop or a move go ahead with the action the handler's effect allows,
// or refuses it when the effect allows none.
void settle(QDropEvent* e, qint32 effect);

} // namespace dropfx
