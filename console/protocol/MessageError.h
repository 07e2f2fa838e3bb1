#pragma once
// The error record of a parser that drops a message it cannot take apart:
// "number: description", the parser's name as source, the message as hex text.
#include "console/core/Conversions.h"
#include "console/protocol/LinkError.h"
#include "console/protocol/LinkServices.h"

namespace pultora {

inline void Write_MessageError(LinkServices& services, const LinkError& error, const char* source,
                               const QByteArray& message)
{
    services.Write_ErrorLog({error.text(), source, HexText(message)});
}

} // namespace pultora
