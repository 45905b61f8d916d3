#pragma once
// Puts the game's sound into a scene in one call: the mixer (groups "Master" exposing
// "Master", "Music" below it exposing "Music", "Effects" below Master), the SoundManager
// with its effects source and every clip, the two music objects (the main theme shown and
// playing, the boss theme hidden), and the AudioController, wired to the volume sliders
// when they are given (or later, with AttachVolumeSliders).
//
//   BuildSound(rt, settingsMainSlider, settingsMusicSlider);
//
// The clips carry synthesized sound only when an audio device is open (AudioBackend set),
// each made when it is first played (the main theme as the scene starts); headless, they
// are names alone and nothing is synthesized, which keeps tests and driven runs quick.
// Build the sound after the audio device is opened.

#include <memory>

#include "platform/engine/Handle.h"
#include "platform/render/Audio.h"

namespace mi {

class AudioController;
class GameObject;
class Runtime;
class Slider;
class SoundManager;

// Scene values of the sound. The sliders say how loud a player hears it, from volumeMin
// (off) to volumeMax (full); the AudioController turns that into the mixer's decibels (see
// AudioController::LoudnessToDecibels), and the mixer starts where the sliders do.
struct SoundConfig {
    float volumeMin = 0;
    float volumeMax = 1;
    float mainVolume = 1;
    float musicVolume = 1;
};

struct SoundObjects {
    Ref<SoundManager> soundManager;
    Ref<AudioController> audioController;
    Ref<GameObject> mainMusic;
    Ref<GameObject> burlacMusic;
    std::shared_ptr<AudioMixer> mixer;
};

SoundObjects BuildSound(Runtime& rt, Slider* mainVolume = nullptr, Slider* musicVolume = nullptr,
                        const SoundConfig& config = {});

// Gives the sliders their range and starting value and binds their value-changed events to
// VolumeMainChange and VolumeMusicChange. Either slider may be nullptr.
void AttachVolumeSliders(AudioController& controller, Slider* mainVolume, Slider* musicVolume,
                         const SoundConfig& config = {});

}  // namespace mi
