#pragma once
// Where byte texts (Windows-1252) meet the screen.
#include <QByteArray>
#include <QString>

namespace pultora::ui {

QString screenText(const QByteArray& bytes);
QByteArray bytesFromScreen(const QString& text);

} // namespace pultora::ui
