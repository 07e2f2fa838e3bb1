// Exports: the mixer, wave-output and wave-input devices.
#include "utility/kuvsoft.h"
#include "utility/CountedText.h"
#include "platform/sound/SoundDevices.h"

using namespace pultora;
using namespace pultora::kuv;

namespace {

// Device names as the platform's capability records hold them.
QByteArray productName(const QByteArray& name)
{
    // Longer names lose their end: of a 40-byte name the first 31 bytes remain.
    return name.left(31);
}

} // namespace

extern "C" {

int32_t GET_MIXERCOUNT(void)
{
    return static_cast<int32_t>(sound::enumerate().mixers.size());
}

char* GET_MIXERNAME(int32_t index)
{
    // One enumeration serves both the range check and the lookup, so the index is tested against
    // the very list it reads. Valid indexes run from 0 to the count less one.
    const QList<QByteArray> mixers = sound::enumerate().mixers;
    if (index < 0 || index >= mixers.size())
        return nullptr;
    return textResult(productName(mixers[index]));
}

int32_t GET_NUM_WAVE_OUT(void)
{
    return static_cast<int32_t>(sound::enumerate().waveOut.size());
}

char* GET_WAVE_OUT_DEV(const int16_t* index)
{
    // Only the null pointer is handled here; the index itself goes unchecked to sound::deviceName.
    return index ? textResult(productName(sound::deviceName(sound::enumerate().waveOut, *index))) : nullptr;
}

int32_t GET_NUM_WAVE_IN(void)
{
    return static_cast<int32_t>(sound::enumerate().waveIn.size());
}

char* GET_WAVE_IN_DEV(const int16_t* index)
{
    return index ? textResult(productName(sound::deviceName(sound::enumerate().waveIn, *index))) : nullptr;
}

} // extern "C"
