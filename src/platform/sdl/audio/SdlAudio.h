#pragma once
// Sound out of the speakers: the AudioBackend on SDL2_mixer. Every AudioSource start,
// stop and one-shot becomes a mixer channel; a looping source loops its channel, so the
// music repeats without a gap. One-shots each take a channel of their own, so effects
// asked for in the same frame overlap and all play to their end. A channel's volume is
// its source's volume times the source's mixer group gain (the "Master" and "Music"
// parameters), recomputed whenever one of them moves.
//
// Open it before the first scene is built, so the sources that start with the scene are
// heard; keep it for the whole process (relaunches reuse it):
//   std::unique_ptr<SdlAudio> audio = SdlAudio::Open(headless);  // nullptr: silent
// With --headless, or when no audio device opens, Open returns nullptr and the game runs
// silent; it says so once in the log, however often it is asked.

#include <SDL_mixer.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/render/Audio.h"

namespace mi {

class SdlAudio final : public AudioBackend {
public:
    static std::unique_ptr<SdlAudio> Open(bool headless);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void OnPlay(AudioSource& source) override;
    void OnStop(AudioSource& source) override;
    void OnPlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void OnVolumeChanged() override;
    int PlaybackRate() const override { return rate_; }

    // What the device was opened with.
    int sampleRate() const { return rate_; }
    int channels() const { return outputChannels_; }
    // Mixer channels sounding now, and those among them playing for this source (tests).
    int PlayingChannels() const;
    int PlayingChannelsOf(const AudioSource& source) const;
    // Volume (0..MIX_MAX_VOLUME) of the channels playing for this source; -1 for none.
    int ChannelVolumeOf(const AudioSource& source) const;
    // Memory held for copies of clips converted to the device's format (tests).
    size_t ConvertedBytes() const;

private:
    SdlAudio(int rate, Uint16 format, int channels);

    struct Chunk {
        // Keeps the key alive, and the samples the chunk plays when they are in the
        // device's format already.
        std::shared_ptr<const AudioPcm> pcm;
        std::vector<Uint8> converted;  // else the samples converted; the chunk points here
        Mix_Chunk* chunk = nullptr;
    };
    struct ChannelUse {
        // The source, while it lives: a source that is gone has no channels to stop, and
        // its sounds end at the level they last had.
        Ref<AudioSource> ref;
        float scale = 1;
        float lastGain = 1;
        bool active = false;
    };

    Mix_Chunk* ChunkFor(const AudioClip& clip, const AudioSource& source);
    int Start(AudioSource& source, Mix_Chunk* chunk, bool loop, float scale);
    void Apply(int channel);
    static int ToMixVolume(float gain);

    int rate_;
    Uint16 format_;
    int outputChannels_;
    std::unordered_map<const AudioPcm*, Chunk> chunks_;
    std::vector<ChannelUse> uses_;
    std::set<std::string> warnedClips_;
    bool warnedFull_ = false;
};

}  // namespace mi
