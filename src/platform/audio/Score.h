#pragma once
// A sound written down as data for the synthesizer: a track of a given length with its
// tones and its echo, and further parts of the same length (each with its own echo) mixed
// into it, then scaled to its peak. It is rendered at whatever rate the device plays:
//
//   synth::Score s{.seconds = 0.5f, .peak = 0.6f};
//   s.parts.push_back({.tones = {bell}, .echo = synth::EchoSpec{0.12f, 0.25f, 0.3f}});
//   AudioPcm pcm = synth::Render(s, 48000);   // stereo 16-bit
//
// Rendering always takes the same steps in the same order (the first part's tones in their
// order, its echo, then each further part's tones and echo, mixed in at its gain), so the
// same score gives the same samples, bit for bit.

#include <optional>
#include <vector>

#include "platform/audio/Synth.h"

namespace mi::synth {

struct EchoSpec {
    float delay = 0;     // seconds between repeats
    float feedback = 0;  // each repeat this much of the one before (below 1)
    float mix = 0;       // how much of the repeats joins the dry sound
};

struct Part {
    std::vector<Tone> tones;
    std::optional<EchoSpec> echo;
    float gain = 1;  // the level it is mixed into the first part at (the first part's is not used)
};

struct Score {
    float seconds = 1;
    bool loop = false;  // a seamless loop: what rings past the end wraps to the start
    float peak = 0.5f;  // the loudest sample, as a share of full scale
    std::vector<Part> parts;

    // How long the rendered sound lasts at this rate (its length in whole frames).
    float RenderedSeconds(int sampleRate) const;
};

inline constexpr int kScoreChannels = 2;

AudioPcm Render(const Score& score, int sampleRate = 44100);

}  // namespace mi::synth
