#pragma once
// A small synthesizer that renders tones into 16-bit PCM, so the game's sounds can be
// made at start-up instead of shipped. A sound is a list of tones laid on a timeline:
//
//   synth::Track t(0.5f);                      // half a second, stereo, 44.1 kHz
//   t.Add({.start = 0, .hold = 0.05f, .frequency = synth::Note("E6"), .wave = synth::Wave::Sine,
//          .fmRatio = 3.5f, .fmIndex = 2});   // a bell
//   AudioPcm pcm = t.Render(0.6f);             // loudest sample at 60 % of full scale
//
// Every tone has an envelope with a short attack and release, so nothing starts or stops
// with a click. A looping track wraps whatever rings past its end back to its start (and
// its echo and filter state too), so the loop point is seamless. The oscillators that
// have sharp edges are band-limited (PolyBLEP) to keep them from sounding harsh. Noise
// comes from the tone's own seed, never from the game's random source.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/SystemPages.h"
#include "platform/render/Audio.h"

namespace mi::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // seconds (time constant) from full level toward sustain
    float sustain = 0.7f;   // level held while the tone is held
    float release = 0.08f;  // seconds from the end of the hold to silence
};

struct Tone {
    float start = 0;   // seconds into the track
    float hold = 0.2f; // seconds before the release begins
    float frequency = 440;
    float frequencyEnd = 0;  // glides there over the hold (exponentially); 0 keeps the pitch
    Wave wave = Wave::Sine;
    float gain = 0.3f;
    Envelope envelope;
    float pan = 0;  // -1 left, 1 right
    // Frequency modulation: a sine at frequency × fmRatio bends the phase by up to fmIndex
    // radians, fading with the time constant fmDecay (0: it does not fade). Bells, plucks.
    float fmRatio = 0;
    float fmIndex = 0;
    float fmDecay = 0;
    // Vibrato: depth in semitones, rate in Hz, reaching full depth after vibratoDelay.
    float vibratoDepth = 0;
    float vibratoRate = 5;
    float vibratoDelay = 0;
    // One-pole low-pass on this tone alone (0: none), in Hz; noise and edges get softer.
    float lowPass = 0;
    // One-pole high-pass on this tone alone (0: none), in Hz; thin noise for hats.
    float highPass = 0;
    uint32_t seed = 1;  // noise
};

// Frequency of a MIDI note number (69 is A4 = 440 Hz), and of a name such as "C4",
// "F#5", "Bb3". A name that does not parse gives 0 and an error line.
float Midi(int note);
float Note(std::string_view name);
// The same without a line for a name that does not parse (a reader reports it its own way).
std::optional<float> TryNote(std::string_view name);

class Track {
public:
    explicit Track(float seconds, int sampleRate = 44100, int channels = 2, bool loop = false);

    void Add(const Tone& tone);
    // A feedback echo over the whole track: each repeat delaySeconds later, feedback times
    // as loud; mix is how much of it joins the dry sound.
    void Echo(float delaySeconds, float feedback, float mix);
    // Adds another track of the same length and layout at gain (a part with its own echo).
    void MixIn(const Track& other, float gain);

    // Scaled so the loudest sample sits at peak (0..1) of full scale, then converted to
    // 16-bit samples. A silent track stays silent.
    AudioPcm Render(float peak) const;

    // The rate a track asked for `sampleRate` runs at, and the frames it has for `seconds`
    // (its length rounded to whole frames).
    static int RateFor(int sampleRate);
    static int FramesFor(float seconds, int sampleRate);

    float seconds() const;
    int sampleRate() const { return sampleRate_; }
    int frames() const { return frames_; }
    // Highest absolute sample before scaling (tests).
    float PeakBeforeScaling() const;
    // One sample before scaling (tests).
    float Sample(long frame, int channel) const {
        return buffer_[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
    }

private:
    float& At(long frame, int channel);
    long Wrap(long frame) const;

    int sampleRate_;
    int channels_;
    bool loop_;
    int frames_;
    std::vector<float, SystemPages<float>> buffer_;  // interleaved
};

}  // namespace mi::synth
