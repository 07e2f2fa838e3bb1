/*
 * Walks the ALSA cards and collects one mixer name per card and one name per playback or capture
 * device; without PULTORA_HAVE_ALSA it returns a default-constructed result. deviceName turns an
 * index into such a list back into a name.
 */
#include "platform/sound/SoundDevices.h"

#ifdef PULTORA_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <cstdlib>
#endif

namespace pultora::sound {

#ifdef PULTORA_HAVE_ALSA
namespace {

void addPcmDevices(snd_ctl_t* ctl, const QByteArray& cardName, SoundDevices& out)
{
    snd_pcm_info_t* info = nullptr;
    if (snd_pcm_info_malloc(&info) < 0)
        return;
    int device = -1;
    // ALSA starts from -1, moves device to the next number on each call and sets it to -1 after
    // the last.
    while (snd_ctl_pcm_next_device(ctl, &device) == 0 && device >= 0) {
        for (snd_pcm_stream_t stream : {SND_PCM_STREAM_PLAYBACK, SND_PCM_STREAM_CAPTURE}) {
            snd_pcm_info_set_device(info, static_cast<unsigned>(device));
            snd_pcm_info_set_subdevice(info, 0);
            snd_pcm_info_set_stream(info, stream);
            // Fails when the device lacks this direction, so a playback-only device lands in
            // waveOut alone.
            if (snd_ctl_pcm_info(ctl, info) < 0)
                continue;
            const char* pcm = snd_pcm_info_get_name(info);
            QByteArray name = cardName;
            if (pcm && *pcm)
                name += ": " + QByteArray(pcm);
            (stream == SND_PCM_STREAM_PLAYBACK ? out.waveOut : out.waveIn).append(name);
        }
    }
    snd_pcm_info_free(info);
}

} // namespace

SoundDevices enumerate()
{
    SoundDevices out;
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0) {
        QByteArray cardName;
        char* name = nullptr;
        // ALSA allocates the name and the caller must free it.
        if (snd_card_get_name(card, &name) == 0 && name) {
            cardName = name;
            std::free(name);
        } else {
            cardName = "Card " + QByteArray::number(card);
        }
        out.mixers.append(cardName);
        snd_ctl_t* ctl = nullptr;
        const QByteArray hw = "hw:" + QByteArray::number(card);
        // A card that cannot be opened keeps its mixer entry but adds no devices.
        if (snd_ctl_open(&ctl, hw.constData(), 0) == 0) {
            addPcmDevices(ctl, cardName, out);
            snd_ctl_close(ctl);
        }
    }
    return out;
}
#else
SoundDevices enumerate()
{
    return SoundDevices();
}
#endif

// With three names, 0 to 2 pick one, -1 gives the default name, and 3 or -2 give an empty result.
QByteArray deviceName(const QList<QByteArray>& list, int index)
{
    if (index == -1)
        return list.isEmpty() ? QByteArray() : defaultDeviceName();
    if (index < 0 || index >= list.size())
        return QByteArray();
    return list[index];
}

} // namespace pultora::sound
