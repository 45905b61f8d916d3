// A tone as the sound files write it: every key lands in its own field, and a value outside
// what a tone may take keeps what the tone held.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/ToneTable.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

using nlohmann::json;
using synth::Tone;

// Reads tones from JSON through JsonReader and ReadTone and checks both the fields and the error
// log. The first test fills a whole tone, envelope included, and then takes every wave through its
// name and back. The second feeds one bad value at a time and expects one error that names the
// key, with the tone left at its defaults. The log is shared between tests, so each count starts
// from ClearErrors.
TEST(ToneTableTest, EveryKeyFillsItsOwnField) {
    // The top-level numbers all differ from one another, as do the four in the envelope, so a key
    // stored in a neighbour's field shows up.
    const json data = {{"start", 1.5},
                       {"hold", 0.7},
                       {"frequency", 330},
                       {"glideTo", 110},
                       {"wave", "saw"},
                       {"gain", 0.25},
                       {"pan", -0.5},
                       {"fmRatio", 3.5},
                       {"fmIndex", 1.2},
                       {"fmDecay", 0.04},
                       {"vibratoDepth", 0.3},
                       {"vibratoRate", 9},
                       {"vibratoDelay", 0.15},
                       {"lowPass", 1400},
                       {"highPass", 900},
                       {"seed", 101},
                       {"envelope", {{"attack", 0.01}, {"decay", 0.2}, {"sustain", 0.6}, {"release", 0.25}}}};
    Log::ClearErrors();
    Tone tone;
    {
        // The reader lives in a block of its own, so whatever it logs up to its destruction is in
        // the log before the check.
        JsonReader r(&data, "tone");
        synth::ReadTone(r, tone);
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    EXPECT_EQ(tone.start, 1.5f);
    EXPECT_EQ(tone.hold, 0.7f);
    EXPECT_EQ(tone.frequency, 330.0f);
    // The one key whose field has another name: glideTo is stored as frequencyEnd.
    EXPECT_EQ(tone.frequencyEnd, 110.0f);
    EXPECT_EQ(tone.wave, synth::Wave::Saw);
    EXPECT_EQ(tone.gain, 0.25f);
    EXPECT_EQ(tone.pan, -0.5f);
    EXPECT_EQ(tone.fmRatio, 3.5f);
    EXPECT_EQ(tone.fmIndex, 1.2f);
    EXPECT_EQ(tone.fmDecay, 0.04f);
    EXPECT_EQ(tone.vibratoDepth, 0.3f);
    EXPECT_EQ(tone.vibratoRate, 9.0f);
    EXPECT_EQ(tone.vibratoDelay, 0.15f);
    EXPECT_EQ(tone.lowPass, 1400.0f);
    EXPECT_EQ(tone.highPass, 900.0f);
    EXPECT_EQ(tone.seed, 101u);
    EXPECT_EQ(tone.envelope.attack, 0.01f);
    EXPECT_EQ(tone.envelope.decay, 0.2f);
    EXPECT_EQ(tone.envelope.sustain, 0.6f);
    EXPECT_EQ(tone.envelope.release, 0.25f);
    for (synth::Wave w : {synth::Wave::Sine, synth::Wave::Triangle, synth::Wave::Square, synth::Wave::Saw,
                          synth::Wave::Noise}) {
        const json named = {{"wave", synth::WaveName(w)}};
        JsonReader r(&named, "tone");
        // A fresh tone for each name, so a wave read in an earlier pass cannot make a later one
        // succeed.
        Tone t;
        synth::ReadTone(r, t);
        EXPECT_EQ(t.wave, w) << synth::WaveName(w);
    }
}

TEST(ToneTableTest, AValueNoToneTakesIsReportedAndTheToneKeepsWhatItHeld) {
    struct Case {
        json data;
        const char* key;
    };
    // nlohmann turns a braced list of pairs that each begin with a string into an object, so the
    // first entry is {"frequency": 0}. The values lie just outside or well beyond what a field
    // takes: a frequency must be above 0, and sustain may not exceed 1.
    const Case cases[] = {
        {{{"frequency", 0}}, "frequency"},
        {{{"frequency", 96000}}, "frequency"},
        {{{"gain", -1}}, "gain"},
        {{{"pan", 2}}, "pan"},
        {{{"wave", "organ"}}, "wave"},
        {{{"seed", -3}}, "seed"},
        {{{"envelope", {{"sustain", 1.5}}}}, "envelope.sustain"},
        {{{"envelope", {{"decay", 0}}}}, "envelope.decay"},
    };
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Log::ClearErrors();
        Tone tone;
        {
            JsonReader r(&c.data, "tone");
            synth::ReadTone(r, tone);
        }
        // This has to be an ASSERT, because the next line reads the first error.
        ASSERT_EQ(Log::Errors().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A nested key carries its whole path: "tone.envelope.sustain:".
        EXPECT_EQ(Log::Errors()[0].rfind(std::string("tone.") + c.key + ":", 0), 0u) << Log::Errors()[0];
        // A default tone stands for what the tone held before, and all the listed fields are
        // compared, so a bad value may not disturb its neighbours either.
        const Tone plain;
        EXPECT_EQ(tone.frequency, plain.frequency);
        EXPECT_EQ(tone.gain, plain.gain);
        EXPECT_EQ(tone.pan, plain.pan);
        EXPECT_EQ(tone.wave, plain.wave);
        EXPECT_EQ(tone.seed, plain.seed);
        EXPECT_EQ(tone.envelope.sustain, plain.envelope.sustain);
        EXPECT_EQ(tone.envelope.decay, plain.envelope.decay);
    }
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace mi
