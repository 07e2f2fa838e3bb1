#pragma once
// A glyph as an icon that is drawn the first time something asks for its
// pixels (a menu opening, a list row painting), not when it is made: a start
// that shows no menu draws none of the menu pictures and sets up none of
// their fonts.
#include <QColor>
#include <QIcon>
#include <QString>

namespace pultora::ui {

QIcon glyphIcon(QColor back, const QString& text, QColor fore = Qt::white);

} // namespace pultora::ui
