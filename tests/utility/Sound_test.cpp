/*
 * Compares the sound exports with each other and the mixer count with the cards ALSA lists. Each
 * count bounds the indices for which the matching name export must give 1 to 31 bytes; an index
 * outside gives an empty result, except -1 for the wave devices.
 */
#include "tests/utility/KuvLibrary.h"
#include <alsa/asoundlib.h>

// The exports answer as the machine is; on one without sound hardware, as CI
// machines are, every count is 0 and every name empty.
TEST(SoundExports, CountsAndNamesAgree)
{
    KUV(GET_MIXERCOUNT, int32_t());
    KUV(GET_MIXERNAME, char*(int32_t));
    KUV(GET_NUM_WAVE_OUT, int32_t());
    KUV(GET_WAVE_OUT_DEV, char*(const int16_t*));
    KUV(GET_NUM_WAVE_IN, int32_t());
    KUV(GET_WAVE_IN_DEV, char*(const int16_t*));
    KuvLibrary& lib = KuvLibrary::instance();

    int cards = 0;
    // snd_card_next takes -1 to start and sets the card back to -1 after the last one, which ends
    // the loop.
    for (int card = -1; snd_card_next(&card) == 0 && card >= 0;)
        ++cards;
    EXPECT_EQ(GET_MIXERCOUNT(), cards);
    for (int32_t i = 0; i < GET_MIXERCOUNT(); ++i) {
        const QByteArray name = lib.take(GET_MIXERNAME(i));
        EXPECT_FALSE(name.isEmpty());
        EXPECT_LE(name.size(), 31);
    }
    EXPECT_EQ(lib.take(GET_MIXERNAME(GET_MIXERCOUNT())), QByteArray());
    EXPECT_EQ(lib.take(GET_MIXERNAME(-1)), QByteArray());

    struct Kind { int32_t (*count)(); char* (*name)(const int16_t*); };
    for (const Kind k : {Kind{GET_NUM_WAVE_OUT, GET_WAVE_OUT_DEV}, Kind{GET_NUM_WAVE_IN, GET_WAVE_IN_DEV}}) {
        const int32_t n = k.count();
        if (cards == 0) {
            EXPECT_EQ(n, 0);
        }
        for (int16_t i = 0; i < n; ++i) {
            const QByteArray name = lib.take(k.name(&i));
            EXPECT_FALSE(name.isEmpty());
            EXPECT_LE(name.size(), 31);
        }
        // The first index past the end equals the count. -1 has a name only if there is at least
        // one device, while -2 never has one.
        const int16_t past = static_cast<int16_t>(n), mapper = -1, below = -2;
        EXPECT_EQ(lib.take(k.name(&past)), QByteArray());
        EXPECT_EQ(lib.take(k.name(&mapper)).isEmpty(), n == 0);
        EXPECT_EQ(lib.take(k.name(&below)), QByteArray());
    }
}
