#pragma once
// Runs the body of one message handler. An error it meets (a short message, an
// index out of range, an overflow) becomes one error record and ends the
// handling: what was changed before stays changed, the rest is dropped.
#include "console/core/Conversions.h"
#include "console/core/ErrorRecord.h"
#include "console/protocol/LinkError.h"
#include "console/protocol/LinkServices.h"

#include <QByteArray>
#include <exception>

namespace pultora {

// detail: what the record shows beside the error, usually HexText of the message.
template <typename F>
bool runRecorded(LinkServices& services, const char* source, const QByteArray& detail, F&& body)
{
    try {
        body();
        return true;
    } catch (const LinkError& e) {
        services.Write_ErrorLog({e.text(), source, detail});
    } catch (const std::exception& e) {
        services.Write_ErrorLog({"0: " + QByteArray(e.what()), source, detail});
    }
    return false;
}

// The usual case: the detail is the message as hex bytes, built only on error.
template <typename F>
bool runHandler(LinkServices& services, const char* source, const QByteArray& message, F&& body)
{
    try {
        body();
        return true;
    } catch (const LinkError& e) {
        services.Write_ErrorLog({e.text(), source, HexText(message)});
    } catch (const std::exception& e) {
        services.Write_ErrorLog({"0: " + QByteArray(e.what()), source, HexText(message)});
    }
    return false;
}

} // namespace pultora
