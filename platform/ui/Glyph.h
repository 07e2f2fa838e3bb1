#pragma once
// The console's small 16 x 16 pictures: a rounded tile in one colour with a
// short text on it (menu items, toolbar and editor buttons).
#include <QColor>
#include <QPixmap>
#include <QString>

namespace pultora::ui {

QPixmap glyph(QColor back, const QString& text, QColor fore = Qt::white);

} // namespace pultora::ui
