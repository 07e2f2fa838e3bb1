/*
 * Applies the session bus rule through the first base class, then sets the dialog font once
 * QApplication is constructed.
 */
#include "platform/program/ProgramApplication.h"

#include "platform/settings/SessionBus.h"
#include "platform/ui/DialogFont.h"

namespace pultora {

program_detail::SessionBusRule::SessionBusRule()
{
    KeepFromLaunchingASessionBus();
}

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    ui::useDialogFont();
}

} // namespace pultora
