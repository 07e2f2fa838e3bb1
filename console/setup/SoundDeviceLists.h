#pragma once
// The sound devices as the utility library enumerates them.
#include "console/setup/SetupParts.h"

namespace pultora {

class KuvSoft;

// Mixers, wave outputs and wave inputs, each from device 0 up to its count.
SoundDeviceNames SoundDevicesOf(KuvSoft& kuvSoft);

} // namespace pultora
