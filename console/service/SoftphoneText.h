#pragma once
// The text the softphone reports about itself for the support text.
#include <QByteArray>

class QObject;

namespace pultora {

// The read-only text property that the softphone component declares second
// after its cause property "ErrorCause"; empty without a component, without
// such a property, or when it is not text.
QByteArray SoftphoneText(const QObject* component);

} // namespace pultora
