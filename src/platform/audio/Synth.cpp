#include "platform/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/engine/Log.h"

namespace mi::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// The shortest attack and release a tone may have: anything quicker is heard as a click.
constexpr float kMinAttack = 0.002f;
constexpr float kMinRelease = 0.005f;
// A track that is not a loop fades out over its last few milliseconds, in case a tone was
// cut off by its end.
constexpr float kEndFade = 0.005f;

// Band-limited step correction for an edge at phase 0 (PolyBLEP).
double PolyBlep(double t, double dt) {
    // t is a phase in [0, 1) and dt the phase step per sample. Only the samples next to the edge
    // are bent: the result climbs from 0 to 1 in the last step before the edge, and from -1 back
    // to 0 in the first step after it.
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}


// Into [0, 1) for values that are at most a few cycles out (phases); cheaper than floor,
// which is a library call on the baseline x86-64 target.
double Wrap01(double x) {
    while (x >= 1.0) x -= 1.0;
    while (x < 0.0) x += 1.0;
    return x;
}

struct Noise {
    uint32_t state;
    // Zero is a fixed point of xorshift: a zero state would stay zero for ever, so that seed is
    // replaced.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        // xorshift32: cheap, and the same sound every start.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 4294967295, and 4294967295 / 2147483647.5 is 2, so the result
        // lies above -1 and at most at 1.
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

// One cycle of a sine, read with linear interpolation: far cheaper than std::sin per
// sample, and its error (below -120 dB) is inaudible.
constexpr int kSineSize = 4096;
const std::vector<float>& SineCycle() {
    static const std::vector<float> table = [] {
        // The extra entry closes the cycle, so interpolation from entry 4095 can read its
        // neighbour without wrapping.
        std::vector<float> t(kSineSize + 1);
        for (int i = 0; i <= kSineSize; ++i) t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table;
}

// p in [0, 1).
double SineTable(double p) {
    static const std::vector<float>& table = SineCycle();
    const double x = p * kSineSize;
    // Wrap01 can return exactly 1 when a tiny negative phase rounds up. Then i is held at 4095 and
    // frac is 1, which reads the last entry instead of running past the table.
    const int i = std::min(static_cast<int>(x), kSineSize - 1);
    const double frac = x - i;
    const float a = table[static_cast<size_t>(i)];
    const float b = table[static_cast<size_t>(i) + 1];
    return a + (b - a) * frac;
}

// The factor a in y += a * (x - y). It nears 1 as the cutoff rises: 1000 Hz at 44100 gives about
// 0.133.
double OnePoleAlpha(float cutoff, int rate) { return 1.0 - std::exp(-kTwoPi * cutoff / rate); }

// The level t seconds into a held tone, in closed form. The loop in Add steps through the same
// curve, so a change to one must be made in the other.
double EnvelopeAt(const Envelope& e, double t) {
    if (t < e.attack) return t / e.attack;
    const double decay = std::max(1e-4f, e.decay);
    return e.sustain + (1.0 - e.sustain) * std::exp(-(t - e.attack) / decay);
}

}  // namespace

// Twelve notes double the frequency: 60 gives 440 * 2^(-9/12), about 261.6 Hz.
float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

namespace {

// The MIDI note of a name, or why it is none.
int ParseNote(std::string_view name, const char*& why) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    size_t i = 0;
    if (name.empty()) {
        why = "is empty";
        return -1;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i++])));
    if (letter < 'A' || letter > 'G') {
        why = "does not start with a letter A to G";
        return -1;
    }
    int step = kSteps[letter - 'A'];
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) step += name[i++] == '#' ? 1 : -1;
    bool negative = false;
    if (i < name.size() && name[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) {
        why = "has no octave";
        return -1;
    }
    int octave = 0;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
        octave = octave * 10 + (name[i++] - '0');
        if (octave > 99) {
            why = "has no octave a note can have";
            return -1;
        }
    }
    if (i != name.size()) {
        why = "has trailing characters";
        return -1;
    }
    if (negative) octave = -octave;
    return (octave + 1) * 12 + step;
}

}  // namespace

std::optional<float> TryNote(std::string_view name) {
    const char* why = nullptr;
    const int midi = ParseNote(name, why);
    if (why != nullptr) return std::nullopt;
    return Midi(midi);
}

float Note(std::string_view name) {
    const char* why = nullptr;
    const int midi = ParseNote(name, why);
    if (why != nullptr) {
        if (name.empty()) {
            Log::Error("synth: empty note name");
        } else {
            Log::ErrorF("synth: note name '", name, "' ", why);
        }
        return 0;
    }
    return Midi(midi);
}

namespace {
constexpr float kFallbackSeconds = 0.1f;
bool UsableLength(float seconds) { return seconds > 0 && std::isfinite(seconds); }
}  // namespace

int Track::RateFor(int sampleRate) { return std::max(8000, sampleRate); }

int Track::FramesFor(float seconds, int sampleRate) {
    if (!UsableLength(seconds)) seconds = kFallbackSeconds;
    return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(RateFor(sampleRate)))));
}

Track::Track(float seconds, int sampleRate, int channels, bool loop)
    : sampleRate_(RateFor(sampleRate)), channels_(std::clamp(channels, 1, 2)), loop_(loop) {
    if (!UsableLength(seconds)) {
        Log::ErrorF("synth: track length ", seconds, " s is not a positive number; made ", kFallbackSeconds, " s");
    }
    frames_ = FramesFor(seconds, sampleRate_);
    buffer_.assign(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f);
}

float Track::seconds() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }

// The remainder keeps the sign of frame, hence the second step: with 10 frames, -3 gives -3, then
// 7.
long Track::Wrap(long frame) const {
    const long n = frames_;
    return ((frame % n) + n) % n;
}

// Unchecked: the frame must already lie within 0 to frames_ - 1.
float& Track::At(long frame, int channel) {
    return buffer_[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
}

void Track::Add(const Tone& in) {
    Tone tone = in;
    Envelope& env = tone.envelope;
    env.attack = std::max(kMinAttack, env.attack);
    env.release = std::max(kMinRelease, env.release);
    env.sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    env.decay = std::max(1e-4f, env.decay);
    tone.hold = std::max(0.0f, tone.hold);
    // Noise never reads the phase, so it alone may come without a frequency.
    if (!(tone.frequency > 0) && tone.wave != Wave::Noise) {
        Log::ErrorF("synth: tone at ", tone.start, " s has no frequency; left out");
        return;
    }
    const double rate = sampleRate_;
    const long first = std::lround(tone.start * rate);
    const long holdFrames = std::lround(tone.hold * rate);
    const long length = holdFrames + std::lround(env.release * rate);
    // The release starts from wherever the hold ends, even in mid-attack: a 1 ms hold in a 2 ms
    // attack falls from 0.5, and a hold of 0 gives silence.
    const double holdLevel = EnvelopeAt(env, tone.hold);
    // The glide is spread over the hold as equal ratios: 440 to 880 Hz in 4410 frames multiplies f
    // by 2^(1/4410) each time, and the release keeps the pitch reached.
    const bool glide = tone.frequencyEnd > 0 && tone.frequencyEnd != tone.frequency && holdFrames > 0;
    // Per-sample factors, so the loop multiplies instead of calling exp.
    const double glideStep = glide ? std::pow(tone.frequencyEnd / tone.frequency, 1.0 / holdFrames) : 1.0;
    const double decayStep = std::exp(-1.0 / (env.decay * rate));
    const bool fm = tone.fmRatio > 0 && tone.fmIndex != 0;
    const double fmStep = tone.fmDecay > 0 ? std::exp(-1.0 / (tone.fmDecay * rate)) : 1.0;
    // A factor of 1 makes the low-pass follow its input exactly, so the loop needs no branch for
    // it.
    const double lpAlpha = tone.lowPass > 0 ? OnePoleAlpha(tone.lowPass, sampleRate_) : 1.0;
    const double hpAlpha = tone.highPass > 0 ? OnePoleAlpha(tone.highPass, sampleRate_) : 0.0;
    const float pan = std::clamp(tone.pan, -1.0f, 1.0f);
    // Pan only turns down the far side: 0.5 gives left 0.5 and right 1, and the centre leaves both
    // at 1. Mono ignores it.
    const double left = channels_ == 2 ? std::min(1.0f, 1.0f - pan) : 1.0;
    const double right = std::min(1.0f, 1.0f + pan);
    const long attackFrames = std::max(1L, std::lround(env.attack * rate));
    const long releaseFrames = std::max(1L, length - holdFrames);

    Noise noise(tone.seed);
    double phase = 0, fmPhase = 0, lp = 0, hpLow = 0;
    double f = tone.frequency, vibrato = 1.0, fmLevel = tone.fmIndex;
    double decaying = 1.0 - env.sustain;  // the part of the level above sustain, after the attack
    long at = loop_ ? Wrap(first) : first;  // where the frame lands in the buffer
    for (long i = 0; i < length; ++i, ++at) {
        // A tone longer than a looping track goes round again and adds onto itself; at grows by
        // one, so one subtraction is enough.
        if (at >= frames_) {
            if (!loop_) break;
            at -= frames_;
        }
        double level;
        if (i < attackFrames && i < holdFrames) {
            level = static_cast<double>(i) / static_cast<double>(attackFrames);
        } else if (i < holdFrames) {
            level = env.sustain + decaying;
            decaying *= decayStep;
            // A tone that has died away has nothing left to release.
            if (env.sustain == 0 && decaying < 1e-5) break;
        } else {
            // A raised-cosine fall from the held level: no corner to hear.
            const double x = static_cast<double>(i - holdFrames) / static_cast<double>(releaseFrames);
            // A sine a quarter cycle ahead is a cosine: x = 0 gives holdLevel, 0.5 gives half of
            // it, and x near 1 almost nothing.
            level = holdLevel * 0.5 * (1.0 + SineTable(Wrap01(0.5 * x + 0.25)));  // cos(pi x)
        }

        // Worked out every 16th sample and held between, which saves the exp2 and sin calls. A
        // depth of 12 semitones swings the pitch by up to a factor of 2.
        if (tone.vibratoDepth > 0 && (i & 15) == 0) {
            const double t = static_cast<double>(i) / rate;
            const double ramp = tone.vibratoDelay > 0 ? std::min(1.0, t / tone.vibratoDelay) : 1.0;
            vibrato = std::exp2(ramp * tone.vibratoDepth / 12.0 * std::sin(kTwoPi * tone.vibratoRate * t));
        }
        // Cycles per sample, also used as the width of the edge correction; 440 Hz at 44100 is
        // about 0.01.
        const double dt = f * vibrato / rate;
        if (glide && i < holdFrames) f *= glideStep;

        double mod = 0;
        if (fm) {
            mod = fmLevel * SineTable(fmPhase);
            fmLevel *= fmStep;
            fmPhase = Wrap01(fmPhase + dt * tone.fmRatio);
        }
        // The bend, turned from radians to cycles, goes into a separate value, so phase keeps
        // advancing at the unmodulated pitch.
        const double p = Wrap01(phase + mod * (1.0 / kTwoPi));
        double v = 0;
        switch (tone.wave) {
            case Wave::Sine: v = SineTable(p); break;
            case Wave::Triangle: v = 4.0 * std::abs(p - 0.5) - 1.0; break;
            case Wave::Square:
                // The rise at phase 0 takes the correction as it is; the fall half a cycle later
                // takes it shifted and negated.
                v = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap01(p + 0.5), dt);
                break;
            // The saw drops from 1 to -1 at the wrap, a falling edge, so the correction is
            // subtracted.
            case Wave::Saw: v = 2.0 * p - 1.0 - PolyBlep(p, dt); break;
            case Wave::Noise: v = noise.Next(); break;
        }
        phase = Wrap01(phase + dt);

        lp += lpAlpha * (v - lp);
        v = lp;
        if (tone.highPass > 0) {
            // Taking away a low-passed copy leaves the high part.
            hpLow += hpAlpha * (v - hpLow);
            v -= hpLow;
        }
        if (at < 0) continue;  // before the start of a track that is not a loop
        const double s = v * level * tone.gain;
        At(at, 0) += static_cast<float>(s * left);
        if (channels_ == 2) At(at, 1) += static_cast<float>(s * right);
    }
}

void Track::Echo(float delaySeconds, float feedback, float mix) {
    const long d = std::lround(delaySeconds * static_cast<float>(sampleRate_));
    if (d <= 0 || d >= frames_ || !(feedback >= 0) || feedback >= 1) {
        Log::ErrorF("synth: echo of ", delaySeconds, " s with feedback ", feedback, " does not fit; left out");
        return;
    }
    const size_t c = static_cast<size_t>(channels_);
    // A loop's echo runs round several times, so the repeats of its end reach its start as
    // they would when played over and over.
    const int rounds = loop_ ? 1 + static_cast<int>(std::ceil(std::log(1e-4) / std::log(std::max(1e-3f, feedback)) *
                                                               static_cast<double>(d) / frames_))
                             : 1;
    // The repeats are worked out as one run over every round: each frame's repeat is the
    // dry sound and the repeat of one delay earlier. Only the last delay's worth of each is
    // kept (a ring of d frames), so the echo costs two delays of memory, not two copies of
    // the track; the buffer takes the dry sound plus the repeats in the last round.
    std::vector<float, SystemPages<float>> dryRing(static_cast<size_t>(d) * c, 0.0f);
    std::vector<float, SystemPages<float>> wetRing(static_cast<size_t>(d) * c, 0.0f);
    size_t slot = 0;  // in the rings: holds the frame one delay back until it is overwritten
    for (int r = 0; r < rounds; ++r) {
        const bool final = r == rounds - 1;
        for (long i = 0; i < frames_; ++i) {
            const bool first = r == 0 && i < d;
            for (size_t ch = 0; ch < c; ++ch) {
                // The dry sound of frame i is still in the buffer until the last round writes it.
                float& sample = buffer_[static_cast<size_t>(i) * c + ch];
                const float dry = sample;
                float wet = 0.0f;
                if (!first) {
                    wet = dryRing[slot + ch] + feedback * wetRing[slot + ch];
                } else if (loop_) {
                    // The first delay of the first round hears the dry end of the loop.
                    wet = buffer_[static_cast<size_t>(frames_ - d + i) * c + ch] + feedback * 0.0f;
                }
                dryRing[slot + ch] = dry;
                wetRing[slot + ch] = wet;
                if (final) sample = dry + mix * wet;
            }
            slot += c;
            if (slot == dryRing.size()) slot = 0;
        }
    }
}

void Track::MixIn(const Track& other, float gain) {
    if (other.frames_ != frames_ || other.channels_ != channels_ || other.sampleRate_ != sampleRate_) {
        Log::Error("synth: tracks of different lengths or layouts cannot be mixed; left out");
        return;
    }
    for (size_t i = 0; i < buffer_.size(); ++i) buffer_[i] += gain * other.buffer_[i];
}

float Track::PeakBeforeScaling() const {
    float peak = 0;
    for (float s : buffer_) peak = std::max(peak, std::abs(s));
    return peak;
}

AudioPcm Track::Render(float peak) const {
    AudioPcm pcm;
    pcm.sampleRate = sampleRate_;
    pcm.channels = channels_;
    pcm.samples.resize(buffer_.size());
    const float loudest = PeakBeforeScaling();
    const float target = std::clamp(peak, 0.0f, 1.0f);
    // Quiet tracks are raised as well as loud ones lowered: a loudest sample of 2 with peak 0.6
    // gives 0.3. Silence gets 0, which avoids dividing by zero.
    const float scale = loudest > 0 ? target / loudest : 0.0f;
    const long fade = loop_ ? 0 : std::min<long>(frames_, std::lround(kEndFade * static_cast<float>(sampleRate_)));
    for (long i = 0; i < frames_; ++i) {
        float g = scale;
        // At 8000 Hz the fade is 40 frames, with gains from 39/40 down to 0 on the last. For a
        // loop fade is 0 and the condition never holds, so nothing is divided by it.
        if (i >= frames_ - fade) g *= static_cast<float>(frames_ - 1 - i) / static_cast<float>(fade);
        for (int ch = 0; ch < channels_; ++ch) {
            const size_t k = static_cast<size_t>(i) * static_cast<size_t>(channels_) + static_cast<size_t>(ch);
            const float v = std::clamp(buffer_[k] * g, -1.0f, 1.0f);
            pcm.samples[k] = static_cast<int16_t>(std::lround(v * 32767.0f));
        }
    }
    return pcm;
}

}  // namespace mi::synth
