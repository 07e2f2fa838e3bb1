/*
 * Draws the entry editor's pictures at run time: coloured glyphs for the buttons and a painted
 * book as the window icon.
 */
#include "console/bookeditor/BookPictures.h"

#include "platform/ui/Glyph.h"

#include <QFont>
#include <QPainter>

namespace pultora::pictures {
using ui::glyph;

QPixmap bookButtonPicture(int index)
{
    // Any index outside 0 to 3 gets the arrow of button 4.
    switch (index) {
    case 0: return glyph(QColor(0x30A050), QStringLiteral("+"));
    case 1: return glyph(QColor(0x3070C0), QStringLiteral("\u2713"));
    case 2: return glyph(QColor(0xB02020), QStringLiteral("\u2715"));
    case 3: return glyph(QColor(0x507090), QStringLiteral("\u2750"));
    default: return glyph(QColor(0x607080), QStringLiteral("\u2190"));
    }
}

QIcon bookWindowIcon()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(0x6A3E1E));
    g.setBrush(QColor(0x9A5A2A));
    // Edges on half coordinates let the one-pixel pen fill whole pixels, so the outline stays
    // sharp under antialiasing.
    g.drawRoundedRect(QRectF(5.5, 2.5, 22, 27), 2, 2);
    g.setBrush(QColor(0xF4EBD0));
    g.drawRect(QRectF(9.5, 6.5, 15, 19));
    g.setPen(QColor(0x404040));
    for (int y = 10; y <= 22; y += 4)
        g.drawLine(12, y, 22, y);
    return QIcon(p);
}

} // namespace pultora::pictures
