#pragma once
// The text of a support request: what is installed and how the console is
// linked, then the questions to the operator.
#include "console/service/ProgramVersion.h"

#include <QByteArray>
#include <cstdint>

namespace pultora {

// The values the console holds at the moment of the request.
struct SupportFacts {
    QByteArray appName;          // Reg_AppName
    ProgramVersion version;
    QByteArray systemText;       // the telephone system's software text
    int32_t ownPortIndex = 0;
    QByteArray ownNumber;
    int interfaceType = 0;       // 7: the softphone
    QByteArray softphoneText;    // read only for the softphone
    int displayType = 2;
    QByteArray windowsVersion;
};

// mode 1: lines end with CR LF (for a mail body); any other mode: with the
// text "%0D%0A" (for a mailto: request).
QByteArray Make_SupportText(const SupportFacts& facts, int16_t mode);

} // namespace pultora
