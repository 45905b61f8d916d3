#include "services/Sound.h"

namespace mi {
namespace {

// Process-wide like the runtime's current scene: there is one sound to hear at a time.
InterfaceRef<SoundPlayer>& Registered() {
    static InterfaceRef<SoundPlayer> player;
    return player;
}

}  // namespace

void Sound::Play(SoundCue cue) {
    if (SoundPlayer* player = Registered().Get()) player->Play(cue);
}

void Sound::PlayMusic(Music music) {
    if (SoundPlayer* player = Registered().Get()) player->PlayMusic(music);
}

void Sound::SetPlayer(InterfaceRef<SoundPlayer> player) { Registered() = player; }

SoundPlayer* Sound::Player() { return Registered().Get(); }

}  // namespace mi
