#pragma once
// Sound as state. Clips are names with optional PCM; sources play them; one mixer holds
// the exposed volume parameters. Actual output is the AudioBackend's job: sources and the
// mixer tell the backend (when there is one) about every start, stop, one-shot and volume
// change. In headless mode there is none and everything still works as state; one-shots
// are also kept in a short log so tests can see what was played.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace mi {

// Interleaved 16-bit samples, filled by whoever synthesizes the game's sounds.
struct AudioPcm {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;
    float Seconds() const {
        return sampleRate > 0 && channels > 0
                   ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels)
                   : 0.0f;
    }
};

// A clip's samples are given when it is made, or made the first time someone asks for them
// (a synthesized clip nobody plays costs nothing) and kept from then on; copies of a clip
// share them. A clip without samples is a name alone (a game nobody can hear).
struct AudioClip {
    std::string name;

    AudioClip() = default;
    explicit AudioClip(std::string clipName, std::shared_ptr<const AudioPcm> data = nullptr);
    // `seconds` long; `make` gives its samples on the first Pcm().
    AudioClip(std::string clipName, float seconds, std::function<AudioPcm()> make);

    bool empty() const { return name.empty(); }
    // The samples (made now if they are asked for the first time); nullptr for a name alone.
    std::shared_ptr<const AudioPcm> Pcm() const;
    // Whether the samples exist yet (given, or made by an earlier Pcm()).
    bool HasPcm() const { return samples_ && samples_->pcm; }
    float length() const;
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.name == b.name; }

private:
    struct Samples {
        std::shared_ptr<const AudioPcm> pcm;
        std::function<AudioPcm()> make;
        float seconds = 0;
    };
    std::shared_ptr<Samples> samples_;
};

// Groups form a tree under "Master"; each may expose one parameter, a volume in decibels
// (0 is full volume, -80 or lower is silence), as sliders usually drive it.
class AudioMixer {
public:
    AudioMixer();
    // A group below parent (the root group is "Master", exposing "Master").
    void AddGroup(const std::string& name, const std::string& parent, const std::string& exposedParameter);
    // False (and logged) for a parameter nobody exposed.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;
    // Linear gain of a group: the product of its and its parents' volumes. An unknown or
    // empty group plays at the Master gain.
    float GroupGain(const std::string& group) const;
    uint64_t version() const { return version_; }

private:
    struct Group {
        std::string parent;
        std::string parameter;
    };
    std::map<std::string, Group> groups_;
    std::map<std::string, float> parameters_;
    uint64_t version_ = 1;
};

// Where a source sends its sound.
struct AudioMixerGroup {
    std::shared_ptr<AudioMixer> audioMixer;
    std::string name;
};

class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // The source started its clip from the beginning (looping when source.loop()).
    virtual void OnPlay(AudioSource& source) = 0;
    // The source stopped; the backend must forget the pointer by then, it may die next.
    virtual void OnStop(AudioSource& source) = 0;
    // One more sound on top of whatever the source plays.
    virtual void OnPlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    // Volume of a source or the mixer moved; recompute gains.
    virtual void OnVolumeChanged() = 0;
    // The sample rate a clip plays at as it is, without a converted copy (0: any).
    virtual int PlaybackRate() const { return 0; }

    static AudioBackend* Get() { return current_; }
    static void Set(AudioBackend* backend) { current_ = backend; }

private:
    static inline AudioBackend* current_ = nullptr;
};

struct OneShotRecord {
    std::string clip;
    std::string source;  // name of the source's object
    int frame = 0;
};

class AudioSource : public Component {
public:
    AudioClip clip;
    bool playOnAwake = true;
    AudioMixerGroup outputAudioMixerGroup;

    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    float volume() const { return volume_; }
    void SetVolume(float v);
    // Source volume times its mixer group's gain.
    float EffectiveVolume() const;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
    // A looping clip plays until stopped; a single one until its length has passed.
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The most recent one-shots of every source, oldest first (at most kOneShotLogSize).
    static const std::deque<OneShotRecord>& RecentOneShots() { return oneShotLog_; }
    static void ClearOneShotLog() { oneShotLog_.clear(); }
    static constexpr size_t kOneShotLogSize = 64;

private:
    float volume_ = 1;
    float time_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    static inline std::deque<OneShotRecord> oneShotLog_;
};

}  // namespace mi
