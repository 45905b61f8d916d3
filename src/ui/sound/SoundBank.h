#pragma once
// Every clip of the game, synthesized the first time they are asked for and kept for the
// rest of the process (a scene built again, a relaunch by the driver, reuse them). Names()
// gives the same clips without sound data, for a game that cannot be heard anyway.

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
};

}  // namespace mi
