/*
 * Converts slider positions to mixer decibels. Both change handlers go through Pass, which scales
 * the value to 0..1 along the slider's range, converts it and sets the named mixer parameter.
 */
#include "ui/AudioController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/Log.h"

namespace mi {

std::string AudioController::FloatText(float value) {
    char text[32];
    // No terminator is written, so the returned end pointer gives the length.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

float AudioController::LoudnessToDecibels(float loudness) {
    if (!(loudness > 0)) return kSilentDecibels;
    // A loudness of 0.001 would be about -99.7 dB and is raised to -80.
    return std::clamp(10.0f * std::log2(std::min(loudness, 1.0f)), kSilentDecibels, 0.0f);
}

float AudioController::DecibelsToLoudness(float decibels) {
    // Exactly -80 gives 0, not the 2^-8 of the formula; NaN gives 0 too.
    if (!(decibels > kSilentDecibels)) return 0;
    return std::exp2(std::min(decibels, 0.0f) / 10.0f);
}

void AudioController::Pass(const AudioMixerGroup& group, const Ref<Slider>& slider, const char* parameter,
                           const char* line) {
    const Slider* s = slider.Get();
    if (!s || !group.audioMixer) {
        Log::ErrorF("AudioController has no ", s ? "mixer" : "slider", " for '", parameter, "'; volume unchanged");
        return;
    }
    const float value = s->value();
    const float span = s->maxValue() - s->minValue();
    // A slider from 0 to 10 standing at 5 gives 0.5. An empty range counts as full volume, which
    // avoids dividing by zero.
    const float loudness = span > 0 ? (value - s->minValue()) / span : 1.0f;
    group.audioMixer->SetFloat(parameter, LoudnessToDecibels(loudness));
    Log::Info(line + FloatText(value));
}

void AudioController::VolumeMainChange() { Pass(audMain, MainVolume, "Master", "MainVolume "); }

void AudioController::VolumeMusicChange() { Pass(audMusic, MusicVolume, "Music", "MusicVolume "); }

}  // namespace mi
