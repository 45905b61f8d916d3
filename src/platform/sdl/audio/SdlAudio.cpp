/*
 * Plays clips through SDL2_mixer: a clip's samples become a chunk in the device's format, cached
 * by their address, and each start takes a free channel. A play runs through ChunkFor and Start,
 * which records the source and scale in uses_ under the channel's index before Apply sets the
 * volume. Stops and volume changes search that same table. An entry can outlive its sound, so code
 * that needs to know what is sounding asks the mixer as well.
 */
#include "platform/sdl/audio/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency
constexpr int kFirstMixChannels = 32;
constexpr int kMostMixChannels = 256;

bool g_saidSilent = false;

void SaySilent(const std::string& why) {
    if (g_saidSilent) return;
    g_saidSilent = true;
    Log::InfoF("audio: ", why, "; the game runs silent");
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(bool headless) {
    if (headless) {
        SaySilent("no audio device in headless mode");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SaySilent(std::string("no audio system (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        SaySilent(std::string("no audio device could be opened (") + Mix_GetError() + ")");
        // Gives back the subsystem taken above, since no object exists yet whose destructor would.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Asks what the device really runs at, which may differ from the request; ChunkFor converts to
    // these values.
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kFirstMixChannels);
    Log::InfoF("audio: ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", " device open at ", rate,
               " Hz, ", channels, " channels");
    std::unique_ptr<SdlAudio> audio(new SdlAudio(rate, format, channels));
    AudioBackend::Set(audio.get());
    return audio;
}

SdlAudio::SdlAudio(int rate, Uint16 format, int channels)
    : rate_(rate), format_(format), outputChannels_(channels), uses_(kFirstMixChannels) {}

// The channels halt before the chunks they play are freed. Mix_FreeChunk leaves the samples alone,
// because Mix_QuickLoad_RAW only borrowed them; they go with chunks_.clear().
SdlAudio::~SdlAudio() {
    if (AudioBackend::Get() == this) AudioBackend::Set(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::ToMixVolume(float gain) {
    // Written as a negation so that NaN also gives 0. Otherwise 0.5 gives 64 of 128, and 1.5 gives
    // 192, clamped to 128.
    if (!(gain > 0)) return 0;
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

// Returns the cached chunk for the clip's samples, or builds it; nullptr means the clip cannot
// play. The chunk stays owned by chunks_ until the destructor, so callers never free it.
Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip, const AudioSource& source) {
    // A clip made on first use is made here, when it is first played.
    const std::shared_ptr<const AudioPcm> data = clip.Pcm();
    if (!data || data->samples.empty() || data->channels < 1 || data->sampleRate <= 0) {
        if (warnedClips_.insert(clip.name).second) {
            Log::ErrorF("audio: clip '", clip.name, "' on '", source.gameObject()->name,
                        "' has no sound data; it plays silent");
        }
        return nullptr;
    }
    // The key is the sample data's address, so clips sharing one AudioPcm share a chunk. The entry
    // holds the data, so the address cannot be reused for other samples.
    auto it = chunks_.find(data.get());
    if (it != chunks_.end()) return it->second.chunk;

    const AudioPcm& pcm = *data;
    Chunk c;
    c.pcm = data;
    // The division drops an incomplete last frame: 7 stereo samples make 3 frames, or 12 bytes.
    const size_t frames = pcm.samples.size() / static_cast<size_t>(pcm.channels);
    const size_t inBytes = frames * static_cast<size_t>(pcm.channels) * sizeof(int16_t);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, format_,
                          static_cast<Uint8>(outputChannels_), rate_) < 0) {
        Log::ErrorF("audio: clip '", clip.name, "' cannot be converted for the device (", SDL_GetError(),
                    "); it plays silent");
        warnedClips_.insert(clip.name);
        return nullptr;
    }
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (cvt.needed) {
        // SDL converts in place, so the buffer needs room for the largest step, len_mult times the
        // input, before the samples are copied in.
        c.converted.resize(inBytes * static_cast<size_t>(cvt.len_mult));
        std::memcpy(c.converted.data(), pcm.samples.data(), inBytes);
        cvt.buf = c.converted.data();
        cvt.len = static_cast<int>(inBytes);
        SDL_ConvertAudio(&cvt);
        // The conversion needs room for its steps; the sound itself keeps only its size.
        c.converted.resize(static_cast<size_t>(cvt.len_cvt));
        c.converted.shrink_to_fit();
        // Taken after the shrink, which may move the buffer.
        bytes = c.converted.data();
        length = static_cast<Uint32>(c.converted.size());
    } else {
        // Already as the device plays it: the chunk plays the clip's own samples, which
        // the mixer only reads (c.pcm keeps them alive as long as the chunk).
        bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.samples.data()));
        length = static_cast<Uint32>(inBytes);
    }
    c.chunk = Mix_QuickLoad_RAW(bytes, length);
    if (!c.chunk) {
        Log::ErrorF("audio: clip '", clip.name, "' could not be loaded (", Mix_GetError(), "); it plays silent");
        warnedClips_.insert(clip.name);
        return nullptr;
    }
    Mix_Chunk* chunk = c.chunk;
    // Moving the vector keeps its heap buffer, so the pointer inside the mixer chunk stays valid;
    // a copy would leave it pointing at freed memory.
    chunks_.emplace(data.get(), std::move(c));
    return chunk;
}

size_t SdlAudio::ConvertedBytes() const {
    size_t n = 0;
    for (const auto& [key, c] : chunks_) n += c.converted.capacity();
    return n;
}

int SdlAudio::Start(AudioSource& source, Mix_Chunk* chunk, bool loop, float scale) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make more rather than drop a sound.
        const int have = Mix_AllocateChannels(-1);
        if (have < kMostMixChannels) {
            Mix_AllocateChannels(std::min(kMostMixChannels, have * 2));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
    }
    if (channel < 0) {
        if (!warnedFull_) {
            Log::ErrorF("audio: no free mixer channel (", Mix_GetError(), "); a sound was dropped");
            warnedFull_ = true;
        }
        return -1;
    }
    // Channels added above can lie past the table's end: channel 32 grows it from 32 entries to
    // 33.
    if (static_cast<size_t>(channel) >= uses_.size()) uses_.resize(static_cast<size_t>(channel) + 1);
    ChannelUse& use = uses_[static_cast<size_t>(channel)];
    use.ref = Ref<AudioSource>(&source);
    use.scale = scale;
    use.active = true;
    // A mixer channel keeps the volume of its last sound, so it is set anew here.
    Apply(channel);
    return channel;
}

void SdlAudio::Apply(int channel) {
    ChannelUse& use = uses_[static_cast<size_t>(channel)];
    // A source that is gone keeps the level it last had until its sound ends.
    if (const AudioSource* s = use.ref.Get()) use.lastGain = s->EffectiveVolume() * use.scale;
    Mix_Volume(channel, ToMixVolume(use.lastGain));
}

void SdlAudio::OnPlay(AudioSource& source) {
    Mix_Chunk* chunk = ChunkFor(source.clip, source);
    if (chunk) Start(source, chunk, source.loop(), 1.0f);
}

// One source may hold several channels, for its clip and its one-shots, so the loop goes on after
// a match and stops them all.
void SdlAudio::OnStop(AudioSource& source) {
    for (size_t ch = 0; ch < uses_.size(); ++ch) {
        ChannelUse& use = uses_[ch];
        if (!use.active || !use.ref.Is(&source)) continue;
        Mix_HaltChannel(static_cast<int>(ch));
        use = ChannelUse{};
    }
}

void SdlAudio::OnPlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    Mix_Chunk* chunk = ChunkFor(clip, source);
    if (!chunk) return;
    // A NaN or negative scale becomes 0: the sound still takes a channel, but silently.
    Start(source, chunk, false, std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale));
}

void SdlAudio::OnVolumeChanged() {
    for (size_t ch = 0; ch < uses_.size(); ++ch) {
        if (!uses_[ch].active) continue;
        if (Mix_Playing(static_cast<int>(ch))) {
            Apply(static_cast<int>(ch));
        } else {
            // The sound has ended; clearing the entry drops its reference to the source.
            uses_[ch] = ChannelUse{};
        }
    }
}

int SdlAudio::PlayingChannels() const { return Mix_Playing(-1); }

int SdlAudio::PlayingChannelsOf(const AudioSource& source) const {
    int n = 0;
    for (size_t ch = 0; ch < uses_.size(); ++ch) {
        if (uses_[ch].active && uses_[ch].ref.Is(&source) && Mix_Playing(static_cast<int>(ch))) ++n;
    }
    return n;
}

int SdlAudio::ChannelVolumeOf(const AudioSource& source) const {
    for (size_t ch = 0; ch < uses_.size(); ++ch) {
        if (uses_[ch].active && uses_[ch].ref.Is(&source) && Mix_Playing(static_cast<int>(ch))) {
            return Mix_Volume(static_cast<int>(ch), -1);
        }
    }
    return -1;
}

}  // namespace mi
