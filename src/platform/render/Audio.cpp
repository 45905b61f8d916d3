/*
 * Tracks what each source plays and how loud, and tells the backend, when there is one, about
 * changes. A source counts its own time in Update, so clips end even with no output. Its loudness
 * is its own volume times the gain found by walking its mixer group up to Master. Clip samples may
 * be made lazily and are shared between copies of a clip.
 */
#include "platform/render/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace mi {

AudioClip::AudioClip(std::string clipName, std::shared_ptr<const AudioPcm> data) : name(std::move(clipName)) {
    // Without data samples_ stays null, which makes the clip a name alone: Pcm() gives nullptr and
    // length() gives 0.
    if (data) samples_ = std::make_shared<Samples>(Samples{std::move(data), nullptr, 0});
}

AudioClip::AudioClip(std::string clipName, float seconds, std::function<AudioPcm()> make)
    : name(std::move(clipName)), samples_(std::make_shared<Samples>(Samples{nullptr, std::move(make), seconds})) {}

std::shared_ptr<const AudioPcm> AudioClip::Pcm() const {
    if (!samples_) return nullptr;
    if (!samples_->pcm && samples_->make) {
        // The result lands in the shared Samples, so one copy's first call serves all copies.
        // Dropping make afterwards frees whatever it captured.
        samples_->pcm = std::make_shared<const AudioPcm>(samples_->make());
        samples_->make = nullptr;
    }
    return samples_->pcm;
}

float AudioClip::length() const {
    if (!samples_) return 0.0f;
    // The declared seconds count only until the samples exist; from then on the length is measured
    // from them.
    return samples_->pcm ? samples_->pcm->Seconds() : samples_->seconds;
}

AudioMixer::AudioMixer() {
    // The empty parent marks the root, where the walk in GroupGain ends.
    groups_["Master"] = {"", "Master"};
    parameters_["Master"] = 0;
}

void AudioMixer::AddGroup(const std::string& name, const std::string& parent,
                          const std::string& exposedParameter) {
    if (name.empty() || groups_.count(name)) {
        Log::ErrorF("audio mixer group '", name, "' is empty or exists already");
        return;
    }
    if (!groups_.count(parent)) {
        Log::ErrorF("audio mixer group '", name, "' names an unknown parent '", parent,
                    "'; put under Master");
    }
    groups_[name] = {groups_.count(parent) ? parent : "Master", exposedParameter};
    // emplace leaves an existing parameter's value alone, so groups naming the same parameter
    // share one volume.
    if (!exposedParameter.empty()) parameters_.emplace(exposedParameter, 0.0f);
    ++version_;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        Log::ErrorF("audio mixer has no exposed parameter '", parameter, "'");
        return false;
    }
    if (std::isnan(value)) {
        Log::ErrorF("audio mixer parameter '", parameter, "' set to not-a-number; kept");
        return false;
    }
    // Setting the same value again neither raises the version nor makes the backend recompute.
    if (it->second != value) {
        it->second = value;
        ++version_;
        if (AudioBackend* b = AudioBackend::Get()) b->OnVolumeChanged();
    }
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    value = it->second;
    return true;
}

float AudioMixer::GroupGain(const std::string& group) const {
    auto it = groups_.find(group.empty() ? std::string("Master") : group);
    if (it == groups_.end()) it = groups_.find("Master");
    float gain = 1;
    // The tree is built only through AddGroup, so it has no cycles; the bound is a guard.
    for (int depth = 0; it != groups_.end() && depth < 32; ++depth) {
        if (!it->second.parameter.empty()) {
            float db = parameters_.at(it->second.parameter);
            // Decibels become a linear factor, capped at +20 dB, a gain of 10. A group at -20 dB
            // (0.1) under a Master at -6 dB (about 0.5) plays at about 0.05.
            gain *= db <= -80.0f ? 0.0f : std::pow(10.0f, std::min(db, 20.0f) / 20.0f);
        }
        if (it->second.parent.empty()) break;
        it = groups_.find(it->second.parent);
    }
    return gain;
}

void AudioSource::SetVolume(float v) {
    // NaN is caught first because clamp would let it through, and it would then never compare
    // equal to the stored volume.
    v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (v == volume_) return;
    volume_ = v;
    if (AudioBackend* b = AudioBackend::Get()) b->OnVolumeChanged();
}

float AudioSource::EffectiveVolume() const {
    const AudioMixer* mixer = outputAudioMixerGroup.audioMixer.get();
    return volume_ * (mixer ? mixer->GroupGain(outputAudioMixerGroup.name) : 1.0f);
}

void AudioSource::Play() {
    if (clip.empty()) {
        Log::ErrorF("audio source on '", gameObject()->name, "' has no clip to play");
        return;
    }
    // A restart goes through Stop so the backend gets OnStop for the old sound before OnPlay for
    // the new one.
    if (playing_) Stop();
    playing_ = true;
    time_ = 0;
    if (AudioBackend* b = AudioBackend::Get()) b->OnPlay(*this);
}

void AudioSource::Stop() {
    // Returning early gives the backend a single OnStop for each start, even when a clip has ended
    // by itself and the source is disabled later.
    if (!playing_) return;
    playing_ = false;
    time_ = 0;
    if (AudioBackend* b = AudioBackend::Get()) b->OnStop(*this);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (oneShot.empty()) {
        Log::ErrorF("audio source on '", gameObject()->name, "' asked to play an empty clip");
        return;
    }
    // Logged before the backend is asked, so the record exists in headless mode too. The clip
    // playing on the source and its time are left as they are.
    oneShotLog_.push_back({oneShot.name, gameObject()->name, Time::frameCount});
    while (oneShotLog_.size() > kOneShotLogSize) oneShotLog_.pop_front();
    if (AudioBackend* b = AudioBackend::Get()) b->OnPlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

// Stopping here lets the backend drop its pointer to a source that was playing.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (!playing_) return;
    // Sound runs on real time: a paused game still plays its music.
    time_ += Time::unscaledDeltaTime;
    float length = clip.length();
    if (loop_) {
        // Wraps rather than resets, keeping the overshoot: 2.5 seconds into a 2 second loop
        // becomes 0.5. A length of 0 is skipped because fmod by zero gives NaN.
        if (length > 0) time_ = std::fmod(time_, length);
    } else if (time_ >= length) {
        // A single clip of length 0, such as a name alone, stops at its first Update.
        Stop();
    }
}

}  // namespace mi
