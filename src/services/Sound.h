#pragma once
// The game's sounds by what they announce, for the rules below the presentation: a rule says
// which cue fits the moment (a merge, a purchase, a boss hit) and whoever plays the scene's
// sound turns it into its clip. With no player registered nothing is heard, as in a scene
// without sound.
//
//   Sound::Play(SoundCue::Merge);
//   Sound::PlayMusic(Music::Boss);

#include "platform/engine/InterfaceRef.h"

namespace mi {

enum class SoundCue {
    NewElement,    // a rank reached for the first time
    Merge,         // two elements merged
    GetSurprise,   // a gift's contents taken
    OpenSurprise,  // a gift or a board event opened
    Buy,           // an upgrade bought
    BossHit,       // a cut on the boss; one of several clips
    BossWin,       // the fight won
    BossLose,      // the fight lost
};

enum class Music { Main, Boss };

// Implemented by the component that plays the scene's sound.
class SoundPlayer {
public:
    virtual void Play(SoundCue cue) = 0;
    virtual void PlayMusic(Music music) = 0;

protected:
    ~SoundPlayer() = default;
};

class Sound {
public:
    static void Play(SoundCue cue);
    static void PlayMusic(Music music);
    // The player every cue goes to from now on; an empty handle silences them. A player
    // whose object is gone is silent too.
    static void SetPlayer(InterfaceRef<SoundPlayer> player);
    static SoundPlayer* Player();
};

}  // namespace mi
