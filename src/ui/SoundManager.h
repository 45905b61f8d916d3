#pragma once
// The one sound player of the scene: every effect goes through one source, on top of
// whatever already plays, and the background music is switched between the normal theme
// and the boss's (the boss's sounds carry the word burlac) by showing and hiding the
// objects that carry the two music sources, each of which plays its looping clip while it
// is shown. It is the scene's SoundPlayer while it is enabled: the rules' cues come here.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Audio.h"
#include "services/Sound.h"

namespace mi {

class SoundManager : public Component, public SoundPlayer {
public:
    Ref<AudioSource> audioSource;
    Ref<AudioSource> mainAudioSource;
    Ref<AudioSource> burlacAudioSource;
    AudioClip newElementSound;
    AudioClip mergeObjectSound;
    AudioClip getSurpriseSound;
    AudioClip openSurpriseSound;
    AudioClip burlacSound;  // no operation plays it
    std::vector<AudioClip> burlacHitSounds;
    AudioClip burlacWinSound;
    AudioClip burlacLoseSound;
    AudioClip offlineOfferSound;  // no operation plays it
    AudioClip buySound;
    AudioClip mainTheme;  // no operation plays it: the music sources carry their own clips

    // Once on the effects source, overlapping whatever plays.
    void PlaySound(const AudioClip& audioClip);
    void PlayBuySound();
    // One of the hit sounds, drawn uniformly.
    void PlayBurlacAttackSound();
    // The boss music on, the main music off.
    void PlayBurlacSound();
    // The main music on, the boss music off.
    void PlayMainSound();

    // A cue is its clip once (BossHit draws one of the hit sounds as above); Music::Boss is
    // PlayBurlacSound, Music::Main PlayMainSound.
    void Play(SoundCue cue) override;
    void PlayMusic(Music music) override;

    void OnEnable() override;
    // Also the first step of the object's teardown, so a destroyed manager is never asked.
    void OnDisable() override;

private:
    void ShowMusic(const Ref<AudioSource>& source, bool shown, const char* field);
};

}  // namespace mi
