#pragma once

#include "platform/trace/TraceSink.h"

namespace pultora {

// The debugger output channel: syslog at debug level under the program's name
// (journalctl -t Pultora -p debug shows it).
class SyslogTrace : public TraceSink {
public:
    explicit SyslogTrace(QByteArray ident = "Pultora");
    ~SyslogTrace() override;
    bool write(const QByteArray& line) override;
private:
    QByteArray m_ident;   // openlog keeps the pointer: it must outlive the log
};

}
