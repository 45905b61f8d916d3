/*
 * Copies a slider's value to a named mixer parameter and logs it; both volume handlers go through
 * Pass.
 */
#include "ui/AudioController.h"

#include <charconv>

#include "platform/engine/Log.h"

namespace mi {

std::string AudioController::FloatText(float value) {
    char text[32];
    // The shortest form of a float fits in 32 characters, so the end pointer is used directly.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

void AudioController::Pass(const AudioMixerGroup& group, const Ref<Slider>& slider, const char* parameter,
                           const char* line) {
    const Slider* s = slider.Get();
    // A missing slider or mixer leaves the volume as it was; when both are missing, the message
    // names the slider.
    if (!s || !group.audioMixer) {
        Log::ErrorF("AudioController has no ", s ? "mixer" : "slider", " for '", parameter, "'; volume unchanged");
        return;
    }
    const float value = s->value();
    group.audioMixer->SetFloat(parameter, value);
    Log::Info(line + FloatText(value));
}

void AudioController::VolumeMainChange() { Pass(audMain, MainVolume, "Master", "MainVolume "); }

void AudioController::VolumeMusicChange() { Pass(audMusic, MusicVolume, "Music", "MusicVolume "); }

}  // namespace mi
