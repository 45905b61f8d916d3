#pragma once
// Passes the two volume sliders of the settings window to the audio mixer. The slider
// value goes to the mixer parameter as it is, so the sliders' range is the parameters'
// range (decibels here: 0 is full volume, -80 silence; see SoundSetup).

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

private:
    void Pass(const AudioMixerGroup& group, const Ref<Slider>& slider, const char* parameter, const char* line);
};

}  // namespace mi
