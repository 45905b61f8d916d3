#include "ui/sound/SoundRecipes.h"

#include <array>
#include <cmath>
#include <string_view>

#include "platform/audio/Score.h"

namespace mi::sound {
namespace {

using synth::EchoSpec;
using synth::Envelope;
using synth::Note;
using synth::Part;
using synth::Score;
using synth::Tone;
using synth::Wave;

// ---------------------------------------------------------------- instruments

// A struck bell: the FM partial gives the metallic shimmer and fades faster than the tone.
Tone Bell(float start, float freq, float gain, float ring = 0.35f, float pan = 0) {
    Tone t;
    t.start = start;
    t.hold = ring * 2;
    t.frequency = freq;
    t.gain = gain;
    t.envelope = {0.002f, ring, 0.0f, 0.1f};
    t.fmRatio = 3.5f;
    t.fmIndex = 1.2f;
    t.fmDecay = ring * 0.4f;
    t.pan = pan;
    return t;
}

// A wooden mallet (marimba): a short knock of high partials over a round sine.
Tone Mallet(float start, float freq, float gain, float ring = 0.22f, float pan = 0) {
    Tone t;
    t.start = start;
    t.hold = ring * 1.5f;
    t.frequency = freq;
    t.gain = gain;
    t.envelope = {0.002f, ring, 0.0f, 0.08f};
    t.fmRatio = 4.0f;
    t.fmIndex = 1.4f;
    t.fmDecay = 0.03f;
    t.pan = pan;
    return t;
}

// A plucked string, softened by a low-pass.
Tone Pluck(float start, float freq, float gain, Wave wave, float ring, float lowPass, float pan = 0) {
    Tone t;
    t.start = start;
    t.hold = ring * 1.5f;
    t.frequency = freq;
    t.wave = wave;
    t.gain = gain;
    t.envelope = {0.003f, ring, 0.0f, 0.06f};
    t.lowPass = lowPass;
    t.pan = pan;
    return t;
}

// A held note with a soft start (pads, leads).
Tone Held(float start, float hold, float freq, float gain, Wave wave, float lowPass, float pan = 0) {
    Tone t;
    t.start = start;
    t.hold = hold;
    t.frequency = freq;
    t.wave = wave;
    t.gain = gain;
    t.envelope = {0.04f, 0.3f, 0.75f, 0.12f};
    t.lowPass = lowPass;
    t.pan = pan;
    return t;
}

Tone Kick(float start, float gain) {
    Tone t;
    t.start = start;
    t.hold = 0.1f;
    t.frequency = 130;
    t.frequencyEnd = 48;
    t.gain = gain;
    t.envelope = {0.002f, 0.11f, 0.0f, 0.06f};
    return t;
}

Tone Hat(float start, float gain, uint32_t seed, float pan = 0.3f) {
    Tone t;
    t.start = start;
    t.hold = 0.03f;
    t.wave = Wave::Noise;
    t.gain = gain;
    t.envelope = {0.001f, 0.02f, 0.0f, 0.02f};
    t.highPass = 7000;
    t.seed = seed;
    t.pan = pan;
    return t;
}

Tone SnareNoise(float start, float gain, uint32_t seed) {
    Tone t;
    t.start = start;
    t.hold = 0.09f;
    t.wave = Wave::Noise;
    t.gain = gain;
    t.envelope = {0.001f, 0.06f, 0.0f, 0.05f};
    t.lowPass = 5000;
    t.highPass = 900;
    t.seed = seed;
    return t;
}

void Snare(Part& track, float start, float gain, uint32_t seed) {
    track.tones.push_back(SnareNoise(start, gain, seed));
    Tone body;
    body.start = start;
    body.hold = 0.05f;
    body.frequency = 200;
    body.frequencyEnd = 150;
    body.gain = gain * 0.6f;
    body.envelope = {0.001f, 0.04f, 0.0f, 0.03f};
    track.tones.push_back(body);
}

// A sprinkle of high bell notes, for magic moments.
void Sparkle(Part& track, float start, float gain, int count, float step, int firstMidi, int stride) {
    for (int i = 0; i < count; ++i) {
        const float pan = (i % 2 == 0 ? -0.4f : 0.4f);
        track.tones.push_back(Bell(start + static_cast<float>(i) * step, synth::Midi(firstMidi + i * stride),
                                   gain, 0.18f, pan));
    }
}

// A phrase written as one note name per slot: "-" rests, "~" holds the note before.
template <size_t N>
void Phrase(Part& track, float start, float slot, const std::array<std::string_view, N>& notes,
            Tone (*make)(float, float, float, float), float gain) {
    for (size_t i = 0; i < N; ++i) {
        if (notes[i] == "-" || notes[i] == "~") continue;
        size_t held = 1;
        while (i + held < N && notes[i + held] == "~") ++held;
        track.tones.push_back(make(start + static_cast<float>(i) * slot, Note(notes[i]), gain,
                                   slot * static_cast<float>(held)));
    }
}

}  // namespace

// ---------------------------------------------------------------- effects

Score MergeObject() {
    Score s;
    s.seconds = 0.7f;
    Part& t = s.parts.emplace_back();
    // A bubble pop, then two bright bells a fifth apart.
    Tone pop;
    pop.hold = 0.05f;
    pop.frequency = 380;
    pop.frequencyEnd = 950;
    pop.gain = 0.5f;
    pop.envelope = {0.002f, 0.05f, 0.2f, 0.04f};
    t.tones.push_back(pop);
    t.tones.push_back(Bell(0.05f, Note("E6"), 0.35f, 0.22f, -0.2f));
    t.tones.push_back(Bell(0.11f, Note("B6"), 0.3f, 0.28f, 0.2f));
    t.tones.push_back(Mallet(0.05f, Note("E5"), 0.25f));
    s.peak = kEffectPeak;
    return s;
}

Score NewElement() {
    Score s;
    s.seconds = 1.5f;
    Part& t = s.parts.emplace_back();
    // A rising C major arpeggio on bells over a soft chord, with an echo for the wonder.
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i) {
        t.tones.push_back(Bell(0.08f * static_cast<float>(i), Note(notes[i]), 0.3f, 0.35f,
                               -0.3f + 0.2f * static_cast<float>(i)));
    }
    for (const char* n : {"C5", "E5", "G5"}) {
        Tone pad = Held(0.3f, 0.5f, Note(n), 0.12f, Wave::Triangle, 3000);
        pad.vibratoDepth = 0.08f;
        pad.vibratoDelay = 0.2f;
        t.tones.push_back(pad);
    }
    Sparkle(t, 0.4f, 0.1f, 5, 0.06f, 96, 2);
    t.echo = EchoSpec{0.16f, 0.3f, 0.35f};
    s.peak = kEffectPeak;
    return s;
}

Score Buy() {
    Score s;
    s.seconds = 0.6f;
    Part& t = s.parts.emplace_back();
    // A coin: a short blip, then the long ring a fourth above.
    t.tones.push_back(Pluck(0.0f, Note("B5"), 0.3f, Wave::Square, 0.05f, 4500));
    Tone ring = Pluck(0.07f, Note("E6"), 0.3f, Wave::Square, 0.22f, 4500);
    t.tones.push_back(ring);
    t.tones.push_back(Bell(0.07f, Note("E7"), 0.12f, 0.2f));
    // Brought down a little: it plays on every purchase.
    s.peak = kEffectPeak * 0.8f;
    return s;
}

Score GetSurprise() {
    Score s;
    s.seconds = 1.2f;
    Part& t = s.parts.emplace_back();
    // A shimmering rise, then a bright G major chord of bells.
    Tone rise = Held(0.0f, 0.35f, 320, 0.25f, Wave::Triangle, 4000);
    rise.frequencyEnd = 1280;
    rise.vibratoDepth = 0.3f;
    rise.vibratoRate = 9;
    rise.envelope = {0.03f, 0.3f, 0.8f, 0.06f};
    t.tones.push_back(rise);
    Tone air;
    air.hold = 0.35f;
    air.wave = Wave::Noise;
    air.gain = 0.05f;
    air.envelope = {0.15f, 0.3f, 0.6f, 0.1f};
    air.highPass = 5000;
    air.seed = 7;
    t.tones.push_back(air);
    for (const char* n : {"G5", "B5", "D6", "G6"}) t.tones.push_back(Bell(0.36f, Note(n), 0.18f, 0.4f));
    Sparkle(t, 0.42f, 0.07f, 6, 0.05f, 91, 3);
    t.echo = EchoSpec{0.12f, 0.25f, 0.3f};
    s.peak = kEffectPeak;
    return s;
}

Score OpenSurprise() {
    Score s;
    s.seconds = 1.4f;
    Part& t = s.parts.emplace_back();
    // "Ta-da": a short chord, then the full one held, with bells falling like confetti.
    for (const char* n : {"C5", "E5", "G5"})
        t.tones.push_back(Pluck(0.0f, Note(n), 0.12f, Wave::Square, 0.06f, 2500));
    for (const char* n : {"C5", "E5", "G5", "C6"}) {
        Tone chord = Held(0.14f, 0.45f, Note(n), 0.1f, Wave::Square, 2200);
        chord.envelope = {0.01f, 0.2f, 0.6f, 0.25f};
        chord.vibratoDepth = 0.1f;
        chord.vibratoDelay = 0.2f;
        t.tones.push_back(chord);
    }
    t.tones.push_back(Bell(0.14f, Note("C7"), 0.15f, 0.3f));
    Sparkle(t, 0.2f, 0.08f, 8, 0.07f, 100, -2);
    t.echo = EchoSpec{0.14f, 0.25f, 0.25f};
    s.peak = kEffectPeak;
    return s;
}

Score BurlacRoar() {
    Score s;
    s.seconds = 1.1f;
    Part& t = s.parts.emplace_back();
    // A low growl: a sliding, wobbling saw behind a dark filter, with breath.
    Tone growl = Held(0.0f, 0.7f, 95, 0.4f, Wave::Saw, 650);
    growl.frequencyEnd = 62;
    growl.vibratoDepth = 0.7f;
    growl.vibratoRate = 7;
    growl.envelope = {0.05f, 0.4f, 0.7f, 0.25f};
    t.tones.push_back(growl);
    Tone breath = growl;
    breath.wave = Wave::Noise;
    breath.gain = 0.15f;
    breath.lowPass = 500;
    breath.seed = 11;
    t.tones.push_back(breath);
    // A held growl is loud for its peak; brought down to sit with the others.
    s.peak = kEffectPeak * 0.55f;
    return s;
}

Score BurlacHit(int variant) {
    const int v = ((variant % kBurlacHitVariants) + kBurlacHitVariants) % kBurlacHitVariants;
    const float k = static_cast<float>(v);
    Score s;
    s.seconds = 0.4f;
    Part& t = s.parts.emplace_back();
    // A thump that drops in pitch, a slap of filtered noise, and a short knock on top;
    // each variant a little higher and brighter so repeated hits do not drone.
    Tone thump;
    thump.hold = 0.09f;
    thump.frequency = 170 + 25 * k;
    thump.frequencyEnd = 55 + 6 * k;
    thump.gain = 0.55f;
    thump.envelope = {0.002f, 0.1f, 0.0f, 0.06f};
    t.tones.push_back(thump);
    Tone slap;
    slap.hold = 0.05f;
    slap.wave = Wave::Noise;
    slap.gain = 0.35f;
    slap.envelope = {0.001f, 0.035f, 0.0f, 0.04f};
    slap.lowPass = 2200 + 700 * k;
    slap.seed = 101 + static_cast<uint32_t>(v);
    t.tones.push_back(slap);
    t.tones.push_back(Pluck(0.0f, 280 + 45 * k, 0.2f, Wave::Triangle, 0.05f, 3000, v % 2 ? 0.2f : -0.2f));
    s.peak = kEffectPeak;
    return s;
}

Score BurlacWin() {
    Score s;
    s.seconds = 2.0f;
    Part& t = s.parts.emplace_back();
    // A fanfare: a rising triplet into a held high C with vibrato, over the chord.
    const char* run[] = {"G4", "C5", "E5", "G5"};
    for (int i = 0; i < 4; ++i) {
        Tone n = Held(0.12f * static_cast<float>(i), 0.1f, Note(run[i]), 0.22f, Wave::Square, 2800);
        n.envelope = {0.008f, 0.1f, 0.7f, 0.05f};
        t.tones.push_back(n);
    }
    Tone top = Held(0.48f, 0.7f, Note("C6"), 0.22f, Wave::Square, 2800);
    top.vibratoDepth = 0.18f;
    top.vibratoDelay = 0.25f;
    top.envelope = {0.01f, 0.3f, 0.75f, 0.3f};
    t.tones.push_back(top);
    for (const char* n : {"C4", "E4", "G4", "C5"})
        t.tones.push_back(Held(0.48f, 0.75f, Note(n), 0.1f, Wave::Triangle, 2000));
    t.tones.push_back(Kick(0.48f, 0.4f));
    Sparkle(t, 0.5f, 0.08f, 6, 0.08f, 96, 2);
    t.echo = EchoSpec{0.18f, 0.25f, 0.25f};
    s.peak = kEffectPeak;
    return s;
}

Score BurlacLose() {
    Score s;
    s.seconds = 2.6f;
    Part& t = s.parts.emplace_back();
    // The sad trombone: three falling steps and a long wobbling last one.
    const char* steps[] = {"G4", "F#4", "F4"};
    for (int i = 0; i < 3; ++i) {
        const float at = 0.38f * static_cast<float>(i);
        t.tones.push_back(Held(at, 0.28f, Note(steps[i]), 0.28f, Wave::Square, 1100));
        t.tones.push_back(Held(at, 0.28f, Note(steps[i]) / 2, 0.15f, Wave::Triangle, 1500));
    }
    Tone last = Held(1.14f, 1.0f, Note("E4"), 0.28f, Wave::Square, 1100);
    last.vibratoDepth = 0.6f;
    last.vibratoRate = 5;
    last.vibratoDelay = 0.15f;
    last.envelope = {0.04f, 0.5f, 0.7f, 0.35f};
    t.tones.push_back(last);
    Tone lastLow = last;
    lastLow.frequency /= 2;
    lastLow.wave = Wave::Triangle;
    lastLow.gain = 0.15f;
    lastLow.lowPass = 1500;
    t.tones.push_back(lastLow);
    // Held square notes are loud for their peak; brought down to sit with the others.
    s.peak = kEffectPeak * 0.45f;
    return s;
}

Score OfflineOffer() {
    Score s;
    s.seconds = 1.3f;
    Part& t = s.parts.emplace_back();
    // A gentle doorbell: two chimes a fifth apart.
    t.tones.push_back(Bell(0.0f, Note("G5"), 0.3f, 0.5f, -0.2f));
    t.tones.push_back(Bell(0.22f, Note("D6"), 0.28f, 0.6f, 0.2f));
    t.echo = EchoSpec{0.2f, 0.25f, 0.3f};
    // Long bell tails: a little lower to sit with the others.
    s.peak = kEffectPeak * 0.75f;
    return s;
}

// ---------------------------------------------------------------- music

namespace {

struct Chord {
    const char* bass;
    std::array<const char*, 3> tones;
};

Tone MelodyNote(float start, float freq, float gain, float length) {
    return Mallet(start, freq, gain, 0.18f + 0.5f * length);
}

Tone LeadNote(float start, float freq, float gain, float length) {
    Tone t = Held(start, length * 0.92f, freq, gain, Wave::Square, 1600);
    t.envelope = {0.03f, 0.4f, 0.7f, 0.1f};
    t.vibratoDepth = 0.15f;
    t.vibratoDelay = 0.2f;
    return t;
}

}  // namespace

Score MainTheme() {
    constexpr float beat = 0.5f;  // 120 beats a minute
    constexpr int bars = 8;
    Score s;
    s.seconds = bars * 4 * beat;
    s.loop = true;
    s.parts.resize(2);
    Part& t = s.parts[0];
    Part& melody = s.parts[1];
    const Chord chords[bars] = {
        {"C3", {"C4", "E4", "G4"}}, {"A2", {"A3", "C4", "E4"}}, {"F2", {"A3", "C4", "F4"}},
        {"G2", {"G3", "B3", "D4"}}, {"C3", {"C4", "E4", "G4"}}, {"A2", {"A3", "C4", "E4"}},
        {"D3", {"A3", "D4", "F4"}}, {"G2", {"G3", "B3", "D4"}},
    };
    using Bar = std::array<std::string_view, 8>;
    const Bar tune[bars] = {
        Bar{"E5", "G5", "C6", "G5", "A5", "G5", "E5", "-"},
        Bar{"C5", "E5", "A5", "E5", "G5", "E5", "C5", "-"},
        Bar{"A4", "C5", "F5", "A5", "G5", "F5", "C5", "-"},
        Bar{"B4", "D5", "G5", "B5", "A5", "G5", "D5", "-"},
        Bar{"E5", "G5", "C6", "E6", "D6", "C6", "G5", "-"},
        Bar{"A5", "C6", "E6", "C6", "B5", "A5", "E5", "-"},
        Bar{"F5", "A5", "D6", "A5", "F5", "D5", "A4", "-"},
        Bar{"G5", "~", "D5", "~", "F5", "E5", "D5", "B4"},
    };
    uint32_t seed = 1;
    for (int b = 0; b < bars; ++b) {
        const float bar = static_cast<float>(b) * 4 * beat;
        const Chord& c = chords[b];
        const float root = Note(c.bass);
        // Bass: root, root again on the "and" of two, the fifth on three, a pickup on four.
        const float bassAt[] = {0, 1.5f, 2, 3.5f};
        const float bassNote[] = {root, root, root * 1.5f, root * 2};
        for (int i = 0; i < 4; ++i) {
            t.tones.push_back(Pluck(bar + bassAt[i] * beat, bassNote[i], 0.3f, Wave::Triangle, 0.25f, 900));
        }
        // Off-beat chord plucks, spread a little across the stereo field.
        for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < 3; ++k) {
                t.tones.push_back(Pluck(bar + (static_cast<float>(i) + 0.5f) * beat,
                                        Note(c.tones[static_cast<size_t>(k)]), 0.06f, Wave::Triangle, 0.12f,
                                        2500, -0.3f + 0.3f * static_cast<float>(k)));
            }
        }
        // A soft pad under it all.
        for (const char* n : c.tones) {
            Tone pad = Held(bar, 4 * beat - 0.1f, Note(n), 0.025f, Wave::Sine, 0);
            pad.envelope = {0.25f, 0.5f, 0.8f, 0.3f};
            t.tones.push_back(pad);
        }
        // Light drums: kick on one and three, a brushed snare on two and four, hats on
        // every off-beat.
        t.tones.push_back(Kick(bar, 0.4f));
        t.tones.push_back(Kick(bar + 2 * beat, 0.35f));
        Snare(t, bar + 1 * beat, 0.09f, seed++);
        Snare(t, bar + 3 * beat, 0.09f, seed++);
        for (int i = 0; i < 4; ++i)
            t.tones.push_back(Hat(bar + (static_cast<float>(i) + 0.5f) * beat, 0.05f, seed++));
        Phrase(melody, bar, beat / 2, tune[b], &MelodyNote, 0.2f);
    }
    // The tune gets a dotted-eighth echo of its own; the drums stay dry.
    melody.echo = EchoSpec{0.75f * beat, 0.3f, 0.3f};
    melody.gain = 1.0f;
    s.peak = kMusicPeak;
    return s;
}

Score BurlacTheme() {
    constexpr float beat = 60.0f / 140.0f;  // 140 beats a minute
    constexpr int bars = 8;
    Score s;
    s.seconds = bars * 4 * beat;
    s.loop = true;
    s.parts.resize(2);
    Part& t = s.parts[0];
    Part& lead = s.parts[1];
    const char* roots[bars] = {"A2", "A2", "F2", "E2", "A2", "A2", "D2", "E2"};
    // The ostinato climbs on the chord: root, root, third, root, fifth, root, third, root
    // (minor thirds, a major one on E for the pull back to A).
    const int thirds[bars] = {3, 3, 4, 4, 3, 3, 3, 4};
    using Bar = std::array<std::string_view, 8>;
    const Bar tune[bars] = {
        Bar{"E5", "~", "~", "~", "~", "~", "D5", "C5"}, Bar{"E5", "~", "~", "~", "A5", "~", "G5", "~"},
        Bar{"F5", "~", "~", "~", "C5", "~", "F5", "~"}, Bar{"G#5", "~", "~", "~", "~", "~", "B5", "~"},
        Bar{"E5", "~", "~", "~", "~", "~", "D5", "C5"}, Bar{"C6", "~", "~", "~", "B5", "~", "A5", "~"},
        Bar{"A5", "~", "~", "~", "F5", "~", "D5", "~"}, Bar{"G#5", "~", "~", "~", "B5", "~", "E5", "~"},
    };
    uint32_t seed = 50;
    for (int b = 0; b < bars; ++b) {
        const float bar = static_cast<float>(b) * 4 * beat;
        const float root = Note(roots[b]);
        const float third = root * std::pow(2.0f, static_cast<float>(thirds[b]) / 12.0f);
        const float fifth = root * 1.5f;
        const float pattern[8] = {root, root, third, root, fifth, root, third, root};
        for (int i = 0; i < 8; ++i) {
            const float at = bar + static_cast<float>(i) * beat / 2;
            t.tones.push_back(
                Pluck(at, pattern[i] * 2, 0.12f, Wave::Saw, 0.09f, 1400, i % 2 ? 0.25f : -0.25f));
        }
        // Driving bass on every beat.
        for (int i = 0; i < 4; ++i)
            t.tones.push_back(Pluck(bar + static_cast<float>(i) * beat, root, 0.3f, Wave::Saw, 0.16f, 420));
        // Drums: kick on one, the "and" of two and three; snare on two and four; a low
        // tom roll closing every second bar.
        for (float k : {0.0f, 1.5f, 2.0f}) t.tones.push_back(Kick(bar + k * beat, 0.45f));
        Snare(t, bar + beat, 0.14f, seed++);
        Snare(t, bar + 3 * beat, 0.14f, seed++);
        for (int i = 0; i < 8; ++i)
            t.tones.push_back(Hat(bar + static_cast<float>(i) * beat / 2, i % 2 ? 0.05f : 0.03f, seed++));
        if (b % 2 == 1) {
            for (int i = 0; i < 3; ++i) {
                Tone tom;
                tom.start = bar + (3.25f + 0.25f * static_cast<float>(i)) * beat;
                tom.hold = 0.08f;
                tom.frequency = 150.0f - 25.0f * static_cast<float>(i);
                tom.frequencyEnd = tom.frequency * 0.7f;
                tom.gain = 0.25f;
                tom.envelope = {0.002f, 0.1f, 0.0f, 0.06f};
                t.tones.push_back(tom);
            }
        }
        Phrase(lead, bar, beat / 2, tune[b], &LeadNote, 0.09f);
    }
    lead.echo = EchoSpec{beat * 0.75f, 0.25f, 0.25f};
    lead.gain = 1.0f;
    s.peak = kMusicPeak;
    return s;
}

}  // namespace mi::sound
