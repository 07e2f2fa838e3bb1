#pragma once
// A started console core with tracing on, its language texts, and recording
// fakes for the prompter, the trace and the shell.
#include "tests/console/core/CoreRig.h"

namespace pultora::testing {

struct ServiceRig : CoreRig {
    ServiceRig()
    {
        installLanguage("[Language]\r\n1023=Legal notice\r\n1024=OK\r\n");
        core->SaveSetting("Trace", "TraceOn", "1");
        core->Start_Core();
    }
    // The trace lines without their time stamps.
    QList<QByteArray> traces() const
    {
        QList<QByteArray> lines;
        for (const QByteArray& line : debugOutput->lines)
            lines << line.mid(core->TimeText().size() + 1);
        return lines;
    }
};

} // namespace pultora::testing
