// The synthesizer: pitches, loops that wrap, levels that never clip, tones without clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

using synth::Tone;
using synth::Track;
using synth::Wave;

// Mixes tones into short tracks, renders them to 16-bit samples and measures what comes out. Tones
// are added to a Track first, an echo is then laid over what the track already holds, and Render
// scales the mix so that its loudest sample reaches the asked share of 32767. Peak reads that
// level back, so several checks compare a part of a sound with the whole instead of with a fixed
// number. EchoedByHand reaches the echo by a second, slower route, and the last test compares the
// two sample by sample.
int Peak(const AudioPcm& pcm) {
    int peak = 0;
    // The magnitude is taken as an int because -32768 has no positive counterpart in int16_t.
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SynthTest, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        float hz;
    };
    // The pairs cover one pitch under two names: F#5 and Gb5 are the same key, and B#3 crosses the
    // octave line, since B3 is MIDI 59 and one step up is 60, which is C4. C-1 is MIDI 0, so the
    // minus belongs to the octave.
    const Case cases[] = {
        {"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.626f}, {"F#5", 739.989f}, {"Gb5", 739.989f},
        {"Bb3", 233.082f}, {"E2", 82.407f}, {"c4", 261.626f}, {"B#3", 261.626f}, {"C-1", 8.1758f},
    };
    // The tolerance grows with the pitch: 0.044 Hz at A4, far less than the 26 Hz or so to the
    // next semitone.
    for (const Case& c : cases) EXPECT_NEAR(synth::Note(c.name), c.hz, c.hz * 1e-4f) << c.name;
    EXPECT_NEAR(synth::Midi(69), 440.0f, 1e-3f);
}

TEST(SynthTest, NoteNamesThatDoNotParseGiveNothingAndSaySo) {
    Log::SetQuiet(true);
    Log::ClearErrors();
    // Each name breaks the form in its own way, such as a letter past G, a missing octave or text
    // left over after it. Zero is the answer for no note, and each failure must log exactly one
    // error, hence six below.
    for (const char* bad : {"", "H4", "C", "C#", "C4x", "4"}) EXPECT_EQ(synth::Note(bad), 0.0f) << bad;
    EXPECT_EQ(Log::Errors().size(), 6u);
    Log::SetQuiet(false);
}

TEST(SynthTest, AnOctaveOfManyDigitsIsNoNote) {
    Log::SetQuiet(true);
    Log::ClearErrors();
    // 4294967296 is 2 to the 32nd, which a 32-bit octave would wrap to 0 and so pass off as A0.
    for (const char* bad : {"C99999999999", "A4294967296"}) {
        EXPECT_EQ(synth::Note(bad), 0.0f) << bad;
        EXPECT_FALSE(synth::TryNote(bad).has_value()) << bad;
    }
    // Two bad names went through both Note and TryNote, yet only two errors are expected: Note
    // reports a bad name, TryNote just returns nothing.
    EXPECT_EQ(Log::Errors().size(), 2u);
    // G#9 is MIDI 128, one above the standard's top note, and must still parse. An empty optional
    // never equals a float, so this also proves that TryNote returned a value.
    EXPECT_EQ(synth::TryNote("G#9"), synth::Note("G#9"));
    Log::SetQuiet(false);
}

TEST(SynthTest, SineHasItsPitchAndRendersAtTheAskedPeak) {
    Track t(1.0f, 44100, 1);
    Tone tone;
    tone.hold = 0.9f;
    tone.frequency = 440;
    tone.envelope = {0.01f, 0.1f, 1.0f, 0.05f};
    t.Add(tone);
    const AudioPcm pcm = t.Render(0.5f);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.samples.size(), 44100u);
    // 0.5 * 32767 is 16383.5, which lround takes away from zero to 16384.
    EXPECT_EQ(Peak(pcm), static_cast<int>(std::lround(0.5f * 32767)));
    int crossings = 0;
    // Zero counts as positive here, so the silence after the tone adds no crossings.
    for (size_t i = 1; i < pcm.samples.size(); ++i) crossings += (pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0);
    // Two crossings a cycle over the 0.95 s the tone sounds.
    EXPECT_NEAR(crossings, 2 * 440 * 0.95, 6);
}

TEST(SynthTest, EveryWaveStartsAndStopsWithoutAJump) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Noise}) {
        Track t(0.5f, 44100, 1);
        Tone tone;
        tone.start = 0.1f;
        tone.hold = 0.2f;
        tone.wave = w;
        tone.frequency = 300;
        tone.envelope = {0, 0.1f, 0.8f, 0};  // asks for no attack or release at all
        t.Add(tone);
        const AudioPcm pcm = t.Render(0.8f);
        const int peak = Peak(pcm);
        int largestStepAtEdges = 0;
        // At 44100 frames a second, 0.1 s is frame 4410, and the hold ends at 0.3 s, frame 13230.
        // Each window runs from 50 frames before the edge to about 9 ms after it.
        for (size_t at : {size_t{4410}, size_t{13230}}) {  // where it starts and where it stops
            for (size_t i = at - 50; i < at + 400; ++i) {
                largestStepAtEdges = std::max(largestStepAtEdges, std::abs(pcm.samples[i + 1] - pcm.samples[i]));
            }
        }
        // Held to a short minimum attack and release, the level moves over many samples.
        if (w != Wave::Noise && w != Wave::Square && w != Wave::Saw) {
            // A 300 Hz sine at full level moves by at most about 4% of its peak per sample, so a
            // quarter of the peak leaves ample room and still catches a click. Square, saw and
            // noise jump by their own shape and are left out.
            EXPECT_LT(largestStepAtEdges, peak / 4) << static_cast<int>(w);
        }
        EXPECT_EQ(pcm.samples[4409], 0) << "nothing before the tone";
        EXPECT_EQ(pcm.samples.back(), 0) << "silent after the tone";
    }
}

TEST(SynthTest, ALoopWrapsTheTailOfItsLastNoteToItsStart) {
    Track loop(1.0f, 8000, 1, true);
    Track plain(1.0f, 8000, 1, false);
    Tone tone;
    // The note sounds from 0.9 s to 1.25 s with its release, so 0.25 s of it lies past the end of
    // the one-second track.
    tone.start = 0.9f;
    tone.hold = 0.3f;
    tone.frequency = 200;
    tone.envelope = {0.005f, 1.0f, 1.0f, 0.05f};
    loop.Add(tone);
    plain.Add(tone);
    const AudioPcm wrapped = loop.Render(0.5f);
    const AudioPcm cut = plain.Render(0.5f);
    int startOfLoop = 0, startOfPlain = 0;
    // 1600 frames are 0.2 s, exactly the part of the hold that wraps, so the note is still at full
    // level throughout.
    for (size_t i = 0; i < 1600; ++i) {
        startOfLoop = std::max(startOfLoop, std::abs(static_cast<int>(wrapped.samples[i])));
        startOfPlain = std::max(startOfPlain, std::abs(static_cast<int>(cut.samples[i])));
    }
    EXPECT_GT(startOfLoop, Peak(wrapped) / 2) << "the ringing note continues at the loop's start";
    EXPECT_EQ(startOfPlain, 0);
    EXPECT_EQ(cut.samples.back(), 0) << "a plain track fades out instead of stopping dead";
}

TEST(SynthTest, EchoRepeatsAfterItsDelayAndSilenceStaysSilent) {
    Track t(0.6f, 8000, 1);
    Tone blip;
    blip.hold = 0.02f;
    blip.frequency = 400;
    blip.envelope = {0.002f, 0.01f, 1.0f, 0.01f};
    t.Add(blip);
    // The echo comes after Add because it repeats what the track holds at that moment. The blip
    // lasts 0.03 s, so its repeats at 0.25 s and 0.5 s stand clear of each other with silence
    // between.
    t.Echo(0.25f, 0.5f, 1.0f);
    const AudioPcm pcm = t.Render(0.8f);
    auto loudestIn = [&](float from, float to) {
        int peak = 0;
        for (size_t i = static_cast<size_t>(from * 8000); i < static_cast<size_t>(to * 8000); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(pcm.samples[i])));
        }
        return peak;
    };
    EXPECT_GT(loudestIn(0.25f, 0.3f), loudestIn(0, 0.05f) / 2);  // the first repeat, as loud as the dry sound
    EXPECT_EQ(loudestIn(0.1f, 0.24f), 0);
    EXPECT_GT(loudestIn(0.5f, 0.55f), 0);  // the second, half as loud again

    Track quiet(0.2f);
    // A silent track has no peak to scale up from, and must come out as zeros whatever level is
    // asked.
    EXPECT_EQ(Peak(quiet.Render(0.7f)), 0);
}

// The echo worked out the plain way: a copy of the dry sound and a full-length buffer of
// repeats, every round of a loop over the whole track.
std::vector<float> EchoedByHand(const Track& t, int channels, bool loop, float delay, int rate, float feedback,
                                float mix) {
    const long frames = t.frames();
    const long d = std::lround(delay * static_cast<float>(rate));
    const size_t c = static_cast<size_t>(channels);
    std::vector<float> dry(static_cast<size_t>(frames) * c), wet(dry.size(), 0.0f);
    for (long i = 0; i < frames; ++i) {
        for (int ch = 0; ch < channels; ++ch) dry[static_cast<size_t>(i) * c + static_cast<size_t>(ch)] = t.Sample(i, ch);
    }
    // A repeat falls below 1e-4 after log(1e-4) / log(feedback) delays, and d / frames turns
    // delays into trips round the loop. With feedback 0.9 and a delay of 0.3 of the loop that is
    // 87.4 * 0.3 = 26.2, rounded up to 27, plus the first round: 28. The floor of 1e-3 keeps the
    // logarithm finite; feedback has to stay below 1.
    const int rounds = loop ? 1 + static_cast<int>(std::ceil(std::log(1e-4) / std::log(std::max(1e-3f, feedback)) *
                                                              static_cast<double>(d) / frames))
                            : 1;
    for (int r = 0; r < rounds; ++r) {
        for (long i = 0; i < frames; ++i) {
            if (i < d && !loop) continue;
            // Adding frames keeps the index from going negative as long as the delay is no longer
            // than the track: frame 0 with d = 2400 of 8000 reads frame 5600.
            const size_t src = static_cast<size_t>((i - d + frames) % frames) * c;
            // Frames from d onwards read repeats already worked out in this round, while the first
            // d frames of a loop read the tail left by the round before. That is why a loop needs
            // several rounds and a plain track one.
            for (size_t ch = 0; ch < c; ++ch) wet[static_cast<size_t>(i) * c + ch] = dry[src + ch] + feedback * wet[src + ch];
        }
    }
    for (size_t i = 0; i < dry.size(); ++i) dry[i] = dry[i] + mix * wet[i];
    return dry;
}

TEST(SynthTest, EchoKeepsOnlyADelayOfRepeatsYetGivesEverySampleOfTheFullWork) {
    struct Case {
        int channels;
        bool loop;
        float delay, feedback, mix;
    };
    const Case cases[] = {
        {1, false, 0.25f, 0.5f, 1.0f}, {2, false, 0.07f, 0.3f, 0.35f}, {2, true, 0.12f, 0.25f, 0.3f},
        {1, true, 0.3f, 0.9f, 0.5f},  // many rounds: the repeats of the end run round the loop again and again
        {2, true, 0.95f, 0.6f, 1.0f},  // a delay of nearly the whole loop
    };
    constexpr int kRate = 8000;
    for (const Case& c : cases) {
        Track t(1.0f, kRate, c.channels, c.loop);
        for (float at : {0.0f, 0.45f, 0.9f}) {
            Tone blip;
            blip.start = at;
            blip.hold = 0.05f;
            blip.frequency = 300 + 400 * at;
            blip.pan = at - 0.5f;
            t.Add(blip);
        }
        // Worked out before Echo is called, since Echo changes the track in place and the dry
        // sound would be gone.
        const std::vector<float> expected = EchoedByHand(t, c.channels, c.loop, c.delay, kRate, c.feedback, c.mix);
        t.Echo(c.delay, c.feedback, c.mix);
        long differing = 0;
        for (long i = 0; i < t.frames(); ++i) {
            for (int ch = 0; ch < c.channels; ++ch) {
                // The comparison is exact, so a change that merely reorders the float arithmetic
                // in Echo can fail here. Differences are counted to give one failure per case
                // instead of thousands.
                differing += t.Sample(i, ch) != expected[static_cast<size_t>(i * c.channels + ch)];
            }
        }
        EXPECT_EQ(differing, 0) << c.channels << " channels, loop " << c.loop << ", delay " << c.delay << ", feedback "
                                << c.feedback;
    }
}

}  // namespace
}  // namespace mi
