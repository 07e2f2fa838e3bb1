/*
 * Passes trace lines to syslog, with the log opened and closed by the object's life.
 */
#include "platform/trace/SyslogTrace.h"

#include <syslog.h>

namespace pultora {

SyslogTrace::SyslogTrace(QByteArray ident) : m_ident(std::move(ident))
{
    openlog(m_ident.constData(), LOG_PID, LOG_USER);
}

SyslogTrace::~SyslogTrace()
{
    closelog();
}

bool SyslogTrace::write(const QByteArray& line)
{
    // The line is data, never a format.
    syslog(LOG_DEBUG, "%s", line.constData());
    // syslog reports no result to pass on.
    return true;
}

}
