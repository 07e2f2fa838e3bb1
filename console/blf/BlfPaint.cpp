#include "console/blf/BlfPaint.h"

#include "console/core/ConsoleCore.h"
#include "console/protocol/PortRecords.h"

namespace pultora {

quint32 stateColor(const BlfColors& colors, int state)
{
    switch (state) {
    case LineState::Called:
    case LineState::Called7:
        return colors.ColorBlfCalled;
    case LineState::InternalBusy:
        return colors.ColorBlfIntBusy;
    case LineState::ExternalBusy:
        return colors.ColorBlfExtBusy;
    case LineState::Forwarded:
        return colors.ColorBlfForward;
    case LineState::DoNotDisturb:
        return colors.ColorBlfDisturb;
    default:
        return colors.ColorBlfIdle;
    }
}

BlfPaint paintOf(const BlfColors& colors, int state)
{
    // The state picks the received-info mark; for the other two pictures the
    // colour decides, so a state configured in the forwarding colour looks forwarded.
    const quint32 colour = stateColor(colors, state);
    if (state == LineState::OwnPicture)
        return {BlfPaint::Picture::ReceivedInfo, colors.ColorBlfIdle};
    if (colour == colors.ColorBlfForward)
        return {BlfPaint::Picture::Forwarded, colors.ColorBlfIdle};
    if (colour == colors.ColorBlfDisturb)
        return {BlfPaint::Picture::DoNotDisturb, colors.ColorBlfIdle};
    return {BlfPaint::Picture::None, colour};
}

} // namespace pultora
