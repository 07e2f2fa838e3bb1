/*
 * Converts 32-bit colour numbers to QColor and back, looking up system colours by their low byte
 * in the table passed in.
 */
#include "platform/ui/OleColor.h"

#include "platform/ui/SystemColors.h"

namespace ole {

QColor toQColor(OleColor c, const SystemColors& table)
{
    if (isSystemColor(c))
        return table.color(systemColorIndex(c));
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

OleColor fromQColor(const QColor& c)
{
    const QColor rgbColor = c.toRgb();
    return rgb(rgbColor.red(), rgbColor.green(), rgbColor.blue());
}

} // namespace ole
