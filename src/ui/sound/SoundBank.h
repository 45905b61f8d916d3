#pragma once
// Every clip of the game. Each is synthesized the first time it is played (at the rate the
// audio device plays, or 44.1 kHz without one) and kept for the rest of the process (a
// scene built again, a relaunch by the driver, reuse it); a clip nobody plays costs only
// its description. Names() gives the same clips without sound data, for a game that cannot
// be heard anyway.

#include <vector>

#include "platform/render/Audio.h"

namespace mi {

struct SoundBank {
    AudioClip newElementSound;
    AudioClip mergeObjectSound;
    AudioClip getSurpriseSound;
    AudioClip openSurpriseSound;
    AudioClip burlacSound;
    std::vector<AudioClip> burlacHitSounds;
    AudioClip burlacWinSound;
    AudioClip burlacLoseSound;
    AudioClip offlineOfferSound;
    AudioClip buySound;
    AudioClip mainTheme;
    AudioClip burlacTheme;

    static const SoundBank& Get();
    static const SoundBank& Names();
    // A bank of its own whose clips are made at this rate when first asked for (Get() keeps
    // one made at the device's rate).
    static SoundBank Synthesized(int sampleRate);
};

}  // namespace mi
