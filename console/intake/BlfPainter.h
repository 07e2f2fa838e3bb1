#pragma once
// What the line-state handlers need of the BLF pages and the speed button:
// painting a number's line state. The operator window implements it; without
// it nothing is painted (the states are still kept and recorded).
#include <QByteArray>

namespace pultora {

class BlfPainter {
public:
    virtual ~BlfPainter() = default;
    // Paints the state's colour on SpeedBt when its caption is the number and,
    // unless speedButtonOnly, on every key of the open BLF pages with that number.
    virtual void PaintBlfState(const QByteArray& number, int state, bool speedButtonOnly) = 0;
    // Whether a control shows the number (the speed button or a key of an
    // open page): a walk over the whole port table paints only such numbers.
    // A painter that cannot tell is given every number.
    virtual bool showsNumber(const QByteArray& number)
    {
        (void)number;
        return true;
    }
};

} // namespace pultora
