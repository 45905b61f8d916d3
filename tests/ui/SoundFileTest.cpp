// The sounds file: instruments, tones by seconds or by bar and beat, phrases, parts and
// echoes read into the synthesizer's scores, and every bad value reported and left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/json/SettingsAudit.h"
#include "ui/sound/SoundFile.h"

namespace mi {
namespace {

using nlohmann::json;
using synth::Tone;

// Short JSON sound descriptions go through the sound reader here, and the scores that come back
// are compared value by value. Read joins each test's sounds to this one instrument table, so an
// expected number may come from the tone's own keys, from its instrument, or from both multiplied
// together. Problems are not returned but written to the log, which is why the fixture empties it
// first and the tests look there as well as at the scores. The last test leaves the table aside
// and loads the game's own file.
const json kInstruments = {
    {"bell",
     {{"ring", 0.35},
      {"holdPerRing", 2},
      {"fmDecayPerRing", 0.4},
      {"fmRatio", 3.5},
      {"fmIndex", 1.2},
      {"envelope", {{"attack", 0.002}, {"sustain", 0}, {"release", 0.1}}}}},
    {"body", {{"gainScale", 0.6}, {"hold", 0.05}, {"frequency", 200}}},
    {"tune", {{"holdPerRing", 1.5}, {"ringFromLength", {0.18, 0.5}}}},
    {"lead", {{"holdPerLength", 0.92}, {"wave", "square"}}},
};

class SoundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The error list is static and outlives a single test; a complaint left from an earlier
        // one would fail the checks that expect none.
        Log::ClearErrors();
    }
    void TearDown() override { Log::SetQuiet(false); }

    static sound::Scores Read(const json& sounds) {
        // The name given second heads the error lines: the bad-value test expects each to begin
        // with "sounds.json.sounds.x".
        return sound::ReadSounds({{"instruments", kInstruments}, {"sounds", sounds}}, "sounds.json");
    }
    static int ErrorsContaining(const std::string& text) {
        int n = 0;
        for (const std::string& e : Log::Errors()) n += e.find(text) != std::string::npos;
        return n;
    }
};

// Floats are compared exactly, so each expectation repeats the reader's arithmetic in float. The
// same product worked out in double could differ in its last bit and fail.
TEST_F(SoundFileTest, ATonePlaysItsInstrumentStruckForItsRingWithItsOwnKeysOver) {
    const sound::Scores scores =
        Read({{"chime",
               {{"seconds", 1.3},
                {"peak", 0.375},
                {"echo", {{"delay", 0.2}, {"feedback", 0.25}, {"mix", 0.3}}},
                {"tones",
                 {{{"instrument", "bell"}, {"note", "G5"}, {"gain", 0.3}, {"pan", -0.2}},
                  {{"instrument", "bell"}, {"start", 0.22}, {"note", "D6"}, {"ring", 0.6}},
                  {{"instrument", "body"}, {"gain", 0.14}},
                  {{"start", 0.1},
                   {"note", "C3"},
                   {"ratio", 1.5},
                   {"wave", "noise"},
                   {"seed", 7},
                   {"envelope", {{"decay", 0.05}}}}}}}}});
    // The message is evaluated only when the assertion fails, which is when the list has a first
    // entry to show.
    ASSERT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    ASSERT_EQ(scores.count("chime"), 1u);
    const synth::Score& s = scores.at("chime");
    EXPECT_EQ(s.seconds, 1.3f);
    EXPECT_EQ(s.peak, 0.375f);
    EXPECT_FALSE(s.loop);
    // Tones written straight on the sound make one part, and the sound's own echo sits on that
    // part.
    ASSERT_EQ(s.parts.size(), 1u);
    ASSERT_TRUE(s.parts[0].echo.has_value());
    EXPECT_EQ(s.parts[0].echo->delay, 0.2f);
    const std::vector<Tone>& t = s.parts[0].tones;
    ASSERT_EQ(t.size(), 4u);
    // The instrument's ring: its decay, twice that held, the modulation fading at 0.4 of it.
    EXPECT_EQ(t[0].envelope.decay, 0.35f);
    EXPECT_EQ(t[0].hold, 0.35f * 2);
    EXPECT_EQ(t[0].fmDecay, 0.35f * 0.4f);
    EXPECT_EQ(t[0].fmRatio, 3.5f);
    EXPECT_EQ(t[0].envelope.attack, 0.002f);
    EXPECT_EQ(t[0].frequency, synth::Note("G5"));
    EXPECT_EQ(t[0].gain, 0.3f);
    EXPECT_EQ(t[0].pan, -0.2f);
    EXPECT_EQ(t[0].start, 0.0f);
    // A ring of its own.
    EXPECT_EQ(t[1].start, 0.22f);
    EXPECT_EQ(t[1].envelope.decay, 0.6f);
    // The per-ring factors apply to the ring in force: 0.6 replaces the bell's 0.35, so the hold
    // is 1.2 s and the modulation decay 0.24 s.
    EXPECT_EQ(t[1].hold, 0.6f * 2);
    EXPECT_EQ(t[1].fmDecay, 0.6f * 0.4f);
    // The gain scaled as the instrument says.
    EXPECT_EQ(t[2].gain, 0.14f * 0.6f);
    // This tone names no note, so the instrument's fixed frequency stands.
    EXPECT_EQ(t[2].frequency, 200.0f);
    // No instrument: a plain tone with what it says.
    EXPECT_EQ(t[3].frequency, synth::Note("C3") * 1.5f);
    EXPECT_EQ(t[3].wave, synth::Wave::Noise);
    EXPECT_EQ(t[3].seed, 7u);
    EXPECT_EQ(t[3].envelope.decay, 0.05f);
    // An envelope that gives only its decay leaves the other fields at a plain Tone's defaults.
    EXPECT_EQ(t[3].envelope.sustain, Tone{}.envelope.sustain);
}

TEST_F(SoundFileTest, MusicIsPlacedByBarAndBeatAndItsTunesArePhrases) {
    const sound::Scores scores = Read(
        {{"theme",
          {{"tempo", 140},
           {"bars", 2},
           {"loop", true},
           {"peak", 0.28},
           {"tones", {{{"instrument", "bell"}, {"bar", 1}, {"beat", 1.5}, {"note", "A2"}}}},
           {"parts",
            {{{"gain", 0.5},
              {"echo", {{"delayBeats", 0.75}, {"feedback", 0.3}, {"mix", 0.3}}},
              {"phrases",
               {{{"instrument", "tune"}, {"bar", 1}, {"slot", 0.5}, {"gain", 0.2}, {"notes", "E5 ~ - G5"}},
                {{"instrument", "lead"}, {"notes", "C4 ~ ~"}}}}}}}}}});
    ASSERT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    const synth::Score& s = scores.at("theme");
    const float beat = 60.0f / 140.0f;
    // Two bars of four beats are 8 beats; at 140 beats a minute one lasts about 0.429 s, so the
    // theme runs about 3.43 s.
    EXPECT_EQ(s.seconds, 8.0f * beat);
    EXPECT_TRUE(s.loop);
    // The sound's own tones come first as part 0, and the entries under "parts" follow.
    ASSERT_EQ(s.parts.size(), 2u);
    ASSERT_EQ(s.parts[0].tones.size(), 1u);
    // A bar's start, then the beat within it: the sums a bar's tones always took.
    const float bar1 = 4.0f * beat;
    // Bars and beats count from zero: bar 1, beat 1.5 is 5.5 beats in, about 2.36 s. The sum keeps
    // its two steps, since 5.5f * beat may round differently.
    EXPECT_EQ(s.parts[0].tones[0].start, bar1 + 1.5f * beat);
    const synth::Part& tune = s.parts[1];
    EXPECT_EQ(tune.gain, 0.5f);
    ASSERT_TRUE(tune.echo.has_value());
    EXPECT_EQ(tune.echo->delay, 0.75f * beat);
    // Two tones from the first phrase and one from the second: "~" lengthens the note before it
    // and "-" adds no tone.
    ASSERT_EQ(tune.tones.size(), 3u);
    // "E5 ~ - G5": E5 for two slots, a rest, G5 for one.
    const float slot = 0.5f * beat;
    EXPECT_EQ(tune.tones[0].frequency, synth::Note("E5"));
    EXPECT_EQ(tune.tones[0].start, bar1);
    // ringFromLength is a base plus a share of the note's length: two slots last about 0.429 s, so
    // the ring is 0.18 + 0.214, about 0.394 s.
    EXPECT_EQ(tune.tones[0].envelope.decay, 0.18f + 0.5f * (2 * slot));
    EXPECT_EQ(tune.tones[0].hold, (0.18f + 0.5f * (2 * slot)) * 1.5f);
    EXPECT_EQ(tune.tones[0].gain, 0.2f);
    EXPECT_EQ(tune.tones[1].frequency, synth::Note("G5"));
    // A rest still takes its slot: E5 fills slots 0 and 1, the rest slot 2, and G5 starts at slot
    // 3.
    EXPECT_EQ(tune.tones[1].start, bar1 + 3 * slot);
    EXPECT_EQ(tune.tones[1].envelope.decay, 0.18f + 0.5f * slot);
    // A lead holds 0.92 of its note: three slots of the default half beat, from the start.
    EXPECT_EQ(tune.tones[2].start, 0.0f);
    EXPECT_EQ(tune.tones[2].hold, 3 * slot * 0.92f);
    EXPECT_EQ(tune.tones[2].wave, synth::Wave::Square);
}

// Each case holds a single mistake, so one error line is expected and anything more means the
// mistake spread.
TEST_F(SoundFileTest, BadValuesAreReportedWithTheirPathAndLeftOutOrKeptAtTheirDefault) {
    struct Case {
        const char* what;
        json sound;
        const char* line;  // in the one error line
        // The -1 becomes the largest size_t, a count no real list of tones reaches.
        size_t tones;      // what is left of the sound's tones (-1: the sound is left out)
    };
    // Stands beside a tone that should be dropped, so a count of 1 shows that its neighbour
    // survived.
    const json good = {{"instrument", "bell"}, {"note", "C5"}};
    // An unknown instrument or note costs the whole tone, while a bad gain, wave or extra key
    // leaves the tone in place. A phrase without a tempo yields no tones, yet its sound is still
    // returned; only a missing length loses the sound.
    const Case cases[] = {
        {"an unknown instrument",
         {{"seconds", 1}, {"tones", {good, {{"instrument", "harp"}, {"note", "C5"}}}}},
         "x.tones[1].instrument: names no instrument",
         1},
        {"a note that is none",
         {{"seconds", 1}, {"tones", {good, {{"note", "H9"}}}}},
         "x.tones[1].note: is no note",
         1},
        {"a gain out of range",
         {{"seconds", 1}, {"tones", {{{"note", "C5"}, {"gain", 9}}}}},
         "x.tones[0].gain: 9",
         1},
        {"a wave there is not",
         {{"seconds", 1}, {"tones", {{{"note", "C5"}, {"wave", "organ"}}}}},
         "x.tones[0].wave",
         1},
        {"a typing error",
         {{"seconds", 1}, {"tones", {{{"note", "C5"}, {"gian", 0.2}}}}},
         "x.tones[0].gian: unknown key",
         1},
        {"a ring on what is not struck",
         {{"seconds", 1}, {"tones", {{{"note", "C5"}, {"ring", 0.2}}}}},
         "x.tones[0].ring: is for a struck instrument",
         1},
        {"a bar without a tempo",
         {{"seconds", 1}, {"tones", {{{"note", "C5"}, {"bar", 1}}}}},
         "needs the sound's tempo",
         1},
        {"no length", {{"tones", {good}}}, "x.seconds: a sound needs its length", static_cast<size_t>(-1)},
        {"an effect louder than an effect may be",
         {{"seconds", 1}, {"peak", 0.9}, {"tones", {good}}},
         "x.peak: 0.9",
         1},
        {"music as loud as an effect",
         {{"seconds", 1}, {"loop", true}, {"peak", 0.5}, {"tones", {good}}},
         "x.peak: a loop is music",
         1},
        {"an echo that never dies",
         {{"seconds", 1}, {"echo", {{"delay", 0.1}, {"feedback", 1.2}}}, {"tones", {good}}},
         "x.echo.feedback: 1.2",
         1},
        {"a phrase without a tempo",
         {{"seconds", 1}, {"phrases", {{{"instrument", "tune"}, {"notes", "C5"}}}}},
         "a phrase needs the sound's tempo",
         0},
        {"a phrase with a word in it",
         {{"tempo", 120}, {"bars", 1}, {"phrases", {{{"instrument", "tune"}, {"notes", "C5 la"}}}}},
         "'la' is no note name",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearErrors();
        const sound::Scores scores = Read({{"x", c.sound}});
        // Here the list may also be empty, so the message checks before taking its last entry. A
        // failure ends the whole test, and later cases are not tried.
        ASSERT_EQ(Log::Errors().size(), 1u) << (Log::Errors().empty() ? "" : Log::Errors().back());
        EXPECT_NE(Log::Errors()[0].find(c.line), std::string::npos) << Log::Errors()[0];
        // rfind with position 0 matches only at the start, so this asks whether the line begins
        // with the path.
        EXPECT_EQ(Log::Errors()[0].rfind("sounds.json.sounds.x", 0), 0u) << Log::Errors()[0];
        if (c.tones == static_cast<size_t>(-1)) {
            EXPECT_EQ(scores.count("x"), 0u);
            continue;
        }
        ASSERT_EQ(scores.count("x"), 1u);
        EXPECT_EQ(scores.at("x").parts.at(0).tones.size(), c.tones);
        // Checked for each sound that is kept: a refused peak has to end within the bound of its
        // kind, music for a loop and effect otherwise.
        EXPECT_LE(scores.at("x").peak, c.sound.value("loop", false) ? sound::kMusicPeak : sound::kEffectPeak);
    }
}

TEST_F(SoundFileTest, TheShippedFileReadsWithoutAComplaintAndEveryDefaultKeepsItsBound) {
    // Built before the load and questioned after it, so the audit spans the reading of the file.
    SettingsAudit audit;
    const sound::Scores scores = sound::LoadSounds();
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    EXPECT_TRUE(audit.BadDefaults().empty()) << audit.BadDefaults().front();
    // A sound dropped from the file without a complaint would show up here; adding or removing one
    // means changing this count.
    EXPECT_EQ(scores.size(), 15u);
}

}  // namespace
}  // namespace mi
