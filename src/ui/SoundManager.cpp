/*
 * Turns the game's sound cues into clips and switches the music. While enabled it is registered
 * with Sound as the player; Play picks a clip for a cue, and the effects all pass through
 * PlaySound to one source. Music has two sources, and a switch activates the object of one and
 * deactivates the other's.
 */
#include "ui/SoundManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace mi {

void SoundManager::PlaySound(const AudioClip& audioClip) {
    AudioSource* source = audioSource.Get();
    if (!source) {
        Log::ErrorF("SoundManager has no effects source; '", audioClip.name, "' not played");
        return;
    }
    source->PlayOneShot(audioClip);
}

void SoundManager::PlayBuySound() { PlaySound(buySound); }

void SoundManager::PlayBurlacAttackSound() {
    // Checked before the draw: with an empty list no index would be valid.
    if (burlacHitSounds.empty()) {
        Log::Error("SoundManager has no boss hit sounds; nothing played");
        return;
    }
    // Three clips give Range(0, 3), and the index must come out as 0, 1 or 2, so this relies on
    // the upper bound being excluded.
    const int index = Random::Range(0, static_cast<int>(burlacHitSounds.size()));
    PlaySound(burlacHitSounds[static_cast<size_t>(index)]);
}

// `field` serves only to name the missing source in the log.
void SoundManager::ShowMusic(const Ref<AudioSource>& source, bool shown, const char* field) {
    AudioSource* s = source.Get();
    if (!s) {
        Log::ErrorF("SoundManager has no ", field, "; its music cannot be switched");
        return;
    }
    s->gameObject()->SetActive(shown);
}

void SoundManager::PlayBurlacSound() {
    // The old music goes off before the new comes on. Each source is checked by itself, so a
    // missing one does not stop the other from switching.
    ShowMusic(mainAudioSource, false, "mainAudioSource");
    ShowMusic(burlacAudioSource, true, "burlacAudioSource");
}

void SoundManager::PlayMainSound() {
    ShowMusic(mainAudioSource, true, "mainAudioSource");
    ShowMusic(burlacAudioSource, false, "burlacAudioSource");
}

void SoundManager::Play(SoundCue cue) {
    switch (cue) {
        case SoundCue::NewElement: return PlaySound(newElementSound);
        case SoundCue::Merge: return PlaySound(mergeObjectSound);
        case SoundCue::GetSurprise: return PlaySound(getSurpriseSound);
        case SoundCue::OpenSurprise: return PlaySound(openSurpriseSound);
        case SoundCue::Buy: return PlayBuySound();
        case SoundCue::BossHit: return PlayBurlacAttackSound();
        case SoundCue::BossWin: return PlaySound(burlacWinSound);
        case SoundCue::BossLose: return PlaySound(burlacLoseSound);
    }
}

void SoundManager::PlayMusic(Music music) {
    switch (music) {
        case Music::Main: return PlayMainSound();
        case Music::Boss: return PlayBurlacSound();
    }
}

// The manager enabled last receives the cues, replacing an earlier one.
void SoundManager::OnEnable() { Sound::SetPlayer(this); }

void SoundManager::OnDisable() {
    // A newer manager may have taken over; it keeps the cues.
    if (Sound::Player() == this) Sound::SetPlayer({});
}

}  // namespace mi
