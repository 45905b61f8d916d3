/*
 * Plays effects through one shared source and swaps two music themes by activating one object and
 * deactivating the other. A missing source or an empty sound list is logged and skipped, so the
 * game goes on without that sound.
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
    if (burlacHitSounds.empty()) {
        Log::Error("SoundManager has no boss hit sounds; nothing played");
        return;
    }
    // The index relies on Range leaving out its upper end: three sounds give 0, 1 or 2. An empty
    // list has no valid index, hence the test above.
    const int index = Random::Range(0, static_cast<int>(burlacHitSounds.size()));
    PlaySound(burlacHitSounds[static_cast<size_t>(index)]);
}

// `field` serves only the error text. Each source is checked by itself, so one missing theme does
// not keep the other from being switched.
void SoundManager::ShowMusic(const Ref<AudioSource>& source, bool shown, const char* field) {
    AudioSource* s = source.Get();
    if (!s) {
        Log::ErrorF("SoundManager has no ", field, "; its music cannot be switched");
        return;
    }
    s->gameObject()->SetActive(shown);
}

void SoundManager::PlayBurlacSound() {
    ShowMusic(mainAudioSource, false, "mainAudioSource");
    ShowMusic(burlacAudioSource, true, "burlacAudioSource");
}

void SoundManager::PlayMainSound() {
    ShowMusic(mainAudioSource, true, "mainAudioSource");
    ShowMusic(burlacAudioSource, false, "burlacAudioSource");
}

}  // namespace mi
