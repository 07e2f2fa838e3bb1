#pragma once
// The message intake of one console, wired together on its protocol context:
// the dispatch, the call-state and line-state handlers, the call bar entries,
// the port table file, NetState.idx and the statistics file. Made fresh per
// console (and test). Set the hooks as their owners come into being.
#include "console/intake/BlfStatus.h"
#include "console/intake/CallBarEntries.h"
#include "console/intake/CallMessages.h"
#include "console/intake/Dispatch.h"
#include "console/intake/IntakeHooks.h"
#include "console/intake/PortMessages.h"
#include "console/intake/PortTableFile.h"
#include "console/intake/StatisticsFile.h"
#include "console/intake/TlnStatus.h"
#include "console/netstate/NetStateRecorder.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

namespace pultora {

class Comm;

// The files of the intake, normally from ConsolePaths (File_PortCfg,
// File_NetState, File_Statistic), and the clock and locale of the statistics lines.
struct IntakeFiles {
    QString portTable;
    QString netState;
    QString statistics;
    std::function<QDateTime()> now;
    QLocale locale = QLocale::system();
};

class Intake {
public:
    Intake(Comm& comm, IntakeFiles files);
    Intake(const Intake&) = delete;
    Intake& operator=(const Intake&) = delete;

    Comm& comm;
    IntakeHooks hooks;
    NetStateRecorder netState;
    PortTableFile portTable;
    StatisticsFile statistics;
    BlfStatus blf;
    TlnStatus tln;
    CallBarEntries callBar;
    CallMessages calls;
    PortMessages ports;
    Dispatch dispatch;

    // What the main window's load and unload call.
    void Load_Portlist() { portTable.Load_Portlist(); }
    bool Save_Portlist() { return portTable.Save_Portlist(); }
    void Make_Attendant_Status(int16_t state) { calls.Make_Attendant_Status(state); }
};

} // namespace pultora
