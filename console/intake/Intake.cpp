/*
 * Builds the parts of the intake on one shared state, services and hooks. Members are initialised
 * in the order the class declares them, so a part that takes another must be declared after it, as
 * ports is after calls.
 */
#include "console/intake/Intake.h"

#include "console/protocol/Comm.h"

namespace pultora {

Intake::Intake(Comm& comm, IntakeFiles files)
    : comm(comm),
      netState(files.netState),
      portTable(comm.state, comm.services, files.portTable),
      statistics(comm.services, files.statistics, std::move(files.now), files.locale),
      blf(comm.state, netState, hooks.blfPainter),
      tln(comm.state, comm.services, netState),
      callBar(comm.state, comm.services, hooks),
      calls(comm.state, comm.services, hooks, callBar, statistics, tln, blf),
      ports(comm.state, comm.services, hooks, comm.server, tln, blf, calls),
      dispatch(comm, hooks, calls, ports)
{
}

} // namespace pultora
