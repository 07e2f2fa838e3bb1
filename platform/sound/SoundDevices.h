#pragma once
// The machine's sound devices as the console lists them: one mixer per sound
// card, and the card's PCM devices that can play (wave out) or record (wave in).
// A machine without sound hardware has empty lists.
#include <QByteArray>
#include <QList>

namespace pultora::sound {

struct SoundDevices {
    QList<QByteArray> mixers;
    QList<QByteArray> waveOut;
    QList<QByteArray> waveIn;
};

// Asks ALSA afresh at every call; opens no PCM device.
SoundDevices enumerate();

// The name of device index in list (0-based). Index -1 is the default device,
// which exists when any device does. Any other index outside the list gives
// an empty text.
QByteArray deviceName(const QList<QByteArray>& list, int index);

// What index -1 is called.
inline QByteArray defaultDeviceName() { return QByteArrayLiteral("Default device"); }

} // namespace pultora::sound
