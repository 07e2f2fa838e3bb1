#pragma once
// The message intake of one console, wired together on its protocol context:
// the dispatch, the call-state and line-state handlers, the call bar entries,
// the port table file, NetState.idx and the statistics file. Made fresh per
// console (and test). Set the hooks as their owners come into being.
#include "console/link/BlfStatus.h"
#include "console/link/CallBarEntries.h"
#include "console/link/CallMessages.h"
#include "console/link/Dispatch.h"
#include "console/link/IntakeHooks.h"
#include "console/link/NetStateFile.h"
#include "console/link/PortMessages.h"
#include "console/link/PortTableFile.h"
#include "console/link/StatisticsFile.h"
#include "console/link/TlnStatus.h"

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
    NetStateFile netState;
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
