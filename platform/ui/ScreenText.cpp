/*
 * Passes texts between Windows-1252 bytes and QString by way of the codepage functions.
 */
#include "platform/ui/ScreenText.h"

#include "platform/codepage/Cp1252.h"

namespace pultora::ui {

QString screenText(const QByteArray& bytes) { return codepage::fromWindows1252(bytes); }

QByteArray bytesFromScreen(const QString& text) { return codepage::toWindows1252(text); }

} // namespace pultora::ui
