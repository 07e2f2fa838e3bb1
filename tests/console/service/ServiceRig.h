#pragma once
// A started console core with tracing on, its language texts, and recording
// fakes for the prompter, the trace and the shell.
#include "tests/support/CoreRig.h"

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
    // What was handed to the desktop, as "program arguments".
    QStringList openedTargets() const
    {
        QStringList targets;
        for (const auto& call : shell->calls)
            targets << call.program + " " + call.arguments.join(' ');
        return targets;
    }
};

} // namespace pultora::testing
