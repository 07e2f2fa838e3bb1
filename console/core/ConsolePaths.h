#pragma once

#include <QString>

namespace pultora {

// Every file path the console uses, derived from the program folder at start-up.
// App_Path ends with "/".
struct ConsolePaths {
    QString App_Path;
    QString File_UserCfg;    // per-user key file: App_Path & user name & ".cfg"
    QString File_LangCfg;    // App_Path & "Language/Language.cfg"
    QString File_Language;   // App_Path & "Language/" & base name & ".dll"
    QString HelpFilePath;    // App_Path & "Language/" & base name & ".chm"
    QString File_PortCfg;    // App_Path & "PULTOVPL.cfg"
    QString File_Portlist;   // the same file as File_PortCfg
    QString File_NetState;   // App_Path & "NetState.idx"
    QString File_Database;   // Setup/Database, else App_Path & "vf.adb"
    QString File_Log;        // App_Path & "Log.trc"
    QString File_Statistic;  // App_Path & "Statistic.txt"
};

}
