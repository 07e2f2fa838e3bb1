/*
 * Copies the link side's current values into a plain record, so the support text can be built
 * without reaching into the context.
 */
#include "console/app/ContextSupportFacts.h"

#include "console/service/SoftphoneText.h"
#include "console/app/ConsoleContext.h"
#include "platform/softphone/Softphone.h"

namespace pultora {

SupportFacts LinkSupportFacts(ConsoleContext& context)
{
    SupportFacts f;
    const ConsoleState& state = context.comm.state;
    f.systemText = state.SystemText;
    f.ownPortIndex = state.OwnPortIndex;
    f.ownNumber = state.OwnNumber;
    f.interfaceType = state.InterfaceType;
    // Only interface type 7 asks for the softphone; with another type, or no softphone object,
    // softphoneText stays at its default.
    if (f.interfaceType == 7) {
        if (Softphone* softphone = context.links.softphone().Sonavo())
            f.softphoneText = SoftphoneText(softphone->component());
    }
    f.displayType = context.intake.dispatch.DisplayType;
    return f;
}

} // namespace pultora
