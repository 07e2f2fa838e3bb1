/*
 * Writes the name and error message of a skipped contact file to the system log.
 */
#include "controls/kontaktor/SkippedFileTrace.h"

#include "platform/trace/SyslogTrace.h"

namespace kontaktor {

void TraceSkippedFile(const pultora::contacts::ContactReadError& e)
{
    pultora::SyslogTrace trace("KuvKontaktor");
    trace.write("contact file skipped: " + e.file.toUtf8() + ": " + e.message.toUtf8());
}

} // namespace kontaktor
