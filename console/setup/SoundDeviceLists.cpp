/*
 * Asks the utility library for a count per device kind, then for each name by number, building the
 * lists in device order.
 */
#include "console/setup/SoundDeviceLists.h"

#include "console/core/KuvSoft.h"

namespace pultora {

SoundDeviceNames SoundDevicesOf(KuvSoft& kuvSoft)
{
    SoundDeviceNames out;
    // The device functions take a 16-bit number: more devices cannot be named.
    constexpr qint32 kMost = 32767;
    const qint32 outs = qMin(kuvSoft.GET_NUM_WAVE_OUT(), kMost);
    // The cap also protects this counter: at 32767, the largest qint16, the loop ends before i
    // could overflow.
    for (qint16 i = 0; i < outs; ++i)
        out.waveOut.append(kuvSoft.GET_WAVE_OUT_DEV(i));
    const qint32 ins = qMin(kuvSoft.GET_NUM_WAVE_IN(), kMost);
    for (qint16 i = 0; i < ins; ++i)
        out.waveIn.append(kuvSoft.GET_WAVE_IN_DEV(i));
    const qint32 mixers = qMin(kuvSoft.GET_MIXERCOUNT(), kMost);
    for (qint32 i = 0; i < mixers; ++i)
        out.mixers.append(kuvSoft.GET_MIXERNAME(i));
    return out;
}

} // namespace pultora
