#include "platform/ui/Glyph.h"

#include <QFont>
#include <QPainter>

namespace pultora::ui {

QPixmap glyph(QColor back, const QString& text, QColor fore)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(back.darker(140));
    g.setBrush(back);
    g.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont f(QStringLiteral("DejaVu Sans"));
    // Two or more characters only fit the tile in the smaller size.
    f.setPixelSize(text.size() > 1 ? 8 : 11);
    f.setBold(true);
    g.setFont(f);
    g.setPen(fore);
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    return p;
}

} // namespace pultora::ui
