#pragma once
// Passes the two volume sliders of the settings window to the audio mixer. A slider says
// how loud the player hears the sound, its lowest end off and its highest full; the mixer
// takes decibels (0 full volume, -80 silence), so the slider's place along its range goes
// through LoudnessToDecibels: half way sounds half as loud.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Audio.h"
#include "platform/render/Slider.h"

namespace mi {

class AudioController : public Component {
public:
    AudioMixerGroup audMain;   // its mixer exposes "Master"
    AudioMixerGroup audMusic;  // its mixer exposes "Music"
    Ref<Slider> MainVolume;
    Ref<Slider> MusicVolume;

    // Bound to the sliders' value-changed events.
    void VolumeMainChange();
    void VolumeMusicChange();

    // The shortest text that reads back as the same float: "0.5", "1", "-80".
    static std::string FloatText(float value);
    // Hearing halves the loudness of a sound for every 10 dB less, so a loudness of L
    // (0..1 of full) is 10 * log2(L) dB: 0.5 is -10 dB, 0.25 -20 dB; 0 and anything at
    // or below -80 dB is silence.
    static float LoudnessToDecibels(float loudness);
    // The other way, for volumes kept in decibels by earlier versions of the game.
    static float DecibelsToLoudness(float decibels);
    static constexpr float kSilentDecibels = -80;

private:
    void Pass(const AudioMixerGroup& group, const Ref<Slider>& slider, const char* parameter, const char* line);
};

}  // namespace mi
