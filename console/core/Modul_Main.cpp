#include "console/core/Modul_Main.h"

#include "console/core/ConsoleCore.h"
#include "console/core/MainWindowSeam.h"
#include "console/core/SingleInstance.h"

namespace pultora::Modul_Main {

bool Main(ConsoleCore& core, SingleInstance& instance, MainWindowSeam& window)
{
    if (!instance.Acquire(core.App_Title()))
        return false;
    QObject::connect(&instance, &SingleInstance::raiseRequested, &core, [&window] { window.Raise_Main(); });
    core.Start_Core();
    window.Show_Main();
    return true;
}

}
