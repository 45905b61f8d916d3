#pragma once
// Every clip of the game, described in assets/config/sounds.json. Each is synthesized the
// first time it is played (at the rate the audio device plays, or 44.1 kHz without one) and
// kept for the rest of the process (a scene built again, a relaunch by the driver, reuse
// it); a clip nobody plays costs only its description. Names() gives the same clips without
// sound data, for a game that cannot be heard anyway.

#include <vector>

#include "platform/render/Audio.h"
#include "ui/sound/SoundFile.h"

namespace mi {

namespace sound {
// The boss's hit sounds, burlacHitSound0 to 3 in the file; a hit plays one of them.
inline constexpr int kBurlacHitVariants = 4;
}  // namespace sound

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
    // The same from sounds already read; a clip they lack is a name alone, and a sound no
    // clip has is reported.
    static SoundBank FromScores(sound::Scores scores, int sampleRate);
};

}  // namespace mi
