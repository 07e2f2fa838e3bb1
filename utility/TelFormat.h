#pragma once
// The dialling form of a phone number for the current location.
#include "platform/telephony/TelephonyLocation.h"
#include <QByteArray>

namespace pultora::kuv {

QByteArray telFormat(const QByteArray& number, const TelephonyLocation& location);

} // namespace pultora::kuv
