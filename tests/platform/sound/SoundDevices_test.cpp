/*
 * Checks how a device index turns into a name on fixed lists, then whether the real machine's
 * device lists agree with each other.
 */
#include "platform/sound/SoundDevices.h"
#include <gtest/gtest.h>

using namespace pultora::sound;

TEST(SoundDevices, DeviceNameByIndex)
{
    const QList<QByteArray> two{"Card A: Analog", "Card B: HDMI"};
    struct Case { int index; QByteArray name; };
    // With two names, 0 and 1 are valid and 2 is one past the end, which gives an empty name.
    for (const Case& c : {Case{0, "Card A: Analog"}, Case{1, "Card B: HDMI"}, Case{2, ""}, Case{-1, "Default device"},
                          Case{-2, ""}, Case{32767, ""}})
        EXPECT_EQ(deviceName(two, c.index), c.name) << c.index;
    // -1 gives the default name only while the list has entries.
    EXPECT_EQ(deviceName({}, -1), QByteArray());
    EXPECT_EQ(deviceName({}, 0), QByteArray());
}

TEST(SoundDevices, EnumerationIsConsistent)
{
    // Whatever the machine has (often nothing): every wave device belongs to a card.
    const SoundDevices d = enumerate();
    if (d.mixers.isEmpty()) {
        EXPECT_TRUE(d.waveOut.isEmpty());
        EXPECT_TRUE(d.waveIn.isEmpty());
    }
    for (const QByteArray& n : d.waveOut + d.waveIn)
        EXPECT_FALSE(n.isEmpty());
}
