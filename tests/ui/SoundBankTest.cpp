// The synthesized sounds: all there, audible, never clipping, starting and ending
// without a click, and the music loops joining up seamlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "ui/sound/SoundBank.h"
#include "ui/sound/SoundFile.h"

namespace mi {
namespace {

// Checks the game's synthesized clips by measuring their raw samples. Three helpers reduce a clip
// to its loudest sample, its near-largest step and a digest, and the tests compare these with
// level limits, loop joins and recorded values. The fixture's tests read one shared bank, in which
// a clip may already have been made by an earlier test. The tests about making clips build banks
// of their own, so they can see a clip before its samples exist and feed in altered scores.
int Peak(const AudioPcm& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The size of a step between neighbouring samples that only the sharpest 0.1 % exceed.
int TypicalLargeStep(const AudioPcm& pcm, int channel) {
    std::vector<int> steps;
    const size_t c = static_cast<size_t>(pcm.channels);
    // Begins in the second frame: for channel 1 of a stereo clip the first pair is samples 3 and
    // 1.
    for (size_t i = c + static_cast<size_t>(channel); i < pcm.samples.size(); i += c) {
        steps.push_back(std::abs(pcm.samples[i] - pcm.samples[i - c]));
    }
    std::sort(steps.begin(), steps.end());
    // For 705600 frames there are 705599 steps and the index is 704893, leaving 705 steps sorted
    // above it. A few sharp attacks therefore cannot raise the result.
    return steps[steps.size() * 999 / 1000];
}

// FNV-1a over the clip's layout and every sample (little-endian), so a change to any
// sample of any clip changes its digest.
uint64_t Digest(const AudioPcm& pcm) {
    uint64_t h = 14695981039346656037ull;
    auto byte = [&h](uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    // The layout goes in first, so identical samples at another rate or channel count give another
    // digest.
    for (int32_t v : {pcm.sampleRate, pcm.channels}) {
        for (int k = 0; k < 4; ++k) byte(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
    }
    for (int16_t s : pcm.samples) {
        const auto u = static_cast<uint16_t>(s);
        // Low byte first by shifting, so the digest does not depend on the byte order of the
        // machine running the test.
        byte(static_cast<uint8_t>(u));
        byte(static_cast<uint8_t>(u >> 8));
    }
    return h;
}

class SoundBankTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The pointer refers to the bank that Get() returns
    // by reference, so the fixture does not own it.
    static void SetUpTestSuite() {
        Log::SetQuiet(true);
        bank = &SoundBank::Get();
        Log::SetQuiet(false);
    }
    static inline const SoundBank* bank = nullptr;
};

TEST_F(SoundBankTest, EveryEffectIsAudibleWithinItsLevelAndStartsAndEndsInSilence) {
    std::vector<const AudioClip*> effects = {&bank->newElementSound, &bank->mergeObjectSound,
                                             &bank->getSurpriseSound, &bank->openSurpriseSound,
                                             &bank->burlacSound,      &bank->burlacWinSound,
                                             &bank->burlacLoseSound,  &bank->offlineOfferSound,
                                             &bank->buySound};
    for (const AudioClip& hit : bank->burlacHitSounds) effects.push_back(&hit);
    // Ties the loop above to the declared number of variants; an empty or short list would
    // otherwise pass with fewer clips checked.
    ASSERT_EQ(bank->burlacHitSounds.size(), static_cast<size_t>(sound::kBurlacHitVariants));
    const int ceiling = static_cast<int>(std::lround(sound::kEffectPeak * 32767));
    for (const AudioClip* clip : effects) {
        ASSERT_NE(clip->Pcm(), nullptr) << clip->name;
        const AudioPcm& pcm = *clip->Pcm();
        EXPECT_GT(clip->length(), 0.2f) << clip->name;
        EXPECT_LT(clip->length(), 3.0f) << clip->name;
        // The peak must lie above a quarter of the ceiling and no higher than the ceiling itself.
        const int peak = Peak(pcm);
        EXPECT_LE(peak, ceiling) << clip->name << " is louder than an effect may be";
        EXPECT_GT(peak, ceiling / 4) << clip->name << " is barely audible";
        // A sample far from zero at either end is a click.
        const size_t n = pcm.samples.size();
        for (int ch = 0; ch < pcm.channels; ++ch) {
            EXPECT_LT(std::abs(pcm.samples[static_cast<size_t>(ch)]), 400) << clip->name << " starts with a click";
            // Counts back from the end to the last frame: in stereo, channel 0 is at n - 2 and
            // channel 1 at n - 1.
            EXPECT_LT(std::abs(pcm.samples[n - static_cast<size_t>(pcm.channels - ch)]), 100)
                << clip->name << " ends with a click";
        }
    }
}

// Every clip sample for sample as it was recorded when the sounds were first made: what
// the synthesizer or the clips' descriptions change, a player would hear.
TEST_F(SoundBankTest, EveryClipIsTheSoundItWasRecordedAs) {
    struct Case {
        const AudioClip* clip;
        // Counts both channels together: 132300 samples in stereo at 44100 Hz are 66150 frames, or
        // 1.5 seconds.
        size_t samples;
        uint64_t digest;
    };
    const Case cases[] = {
        {&bank->newElementSound, 132300, 0xa03b21ce2a04e825ull},
        {&bank->mergeObjectSound, 61740, 0xa27c32a279c45968ull},
        {&bank->getSurpriseSound, 105840, 0x5d4770e79e17fefbull},
        {&bank->openSurpriseSound, 123480, 0x6beb625522aef57dull},
        {&bank->burlacSound, 97020, 0x6c1e3adf73387e7bull},
        {&bank->burlacHitSounds.at(0), 35280, 0x3b1a2a0390b29374ull},
        {&bank->burlacHitSounds.at(1), 35280, 0x53f7ad565d97bfd3ull},
        {&bank->burlacHitSounds.at(2), 35280, 0x3ec974cf8d014764ull},
        {&bank->burlacHitSounds.at(3), 35280, 0xec530652934758f4ull},
        {&bank->burlacWinSound, 176400, 0xe4cf853cd0580134ull},
        {&bank->burlacLoseSound, 229320, 0x6ba70a552b274ff3ull},
        {&bank->offlineOfferSound, 114660, 0xbdab8bc9b80dc5ceull},
        {&bank->buySound, 52920, 0x6f26ba7d00fad16full},
        {&bank->mainTheme, 1411200, 0xa7f20ba32cf0246dull},
        {&bank->burlacTheme, 1209600, 0xfc926adcf5c808bcull},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.clip->Pcm(), nullptr) << c.clip->name;
        const AudioPcm& pcm = *c.clip->Pcm();
        EXPECT_EQ(pcm.sampleRate, 44100) << c.clip->name;
        EXPECT_EQ(pcm.channels, 2) << c.clip->name;
        EXPECT_EQ(pcm.samples.size(), c.samples) << c.clip->name;
        // On a mismatch the digest is printed in hex, the form used in the table, so the two can
        // be compared directly.
        EXPECT_EQ(Digest(pcm), c.digest) << c.clip->name << " 0x" << std::hex << Digest(pcm);
    }
}

TEST(SoundBankMakingTest, EachClipIsMadeWhenFirstAskedForAtTheRateTheDevicePlays) {
    Log::SetQuiet(true);
    // A bank of its own, because in the shared one other tests may already have asked for these
    // clips.
    const SoundBank bank = SoundBank::Synthesized(48000);
    const AudioClip* clips[] = {&bank.mergeObjectSound, &bank.burlacHitSounds.at(2), &bank.mainTheme,
                                &bank.burlacTheme};
    // Has to come before any call to Pcm(), which is what makes the samples.
    for (const AudioClip* clip : clips) EXPECT_FALSE(clip->HasPcm()) << clip->name;
    // Playing one makes that one alone.
    const std::shared_ptr<const AudioPcm> merge = bank.mergeObjectSound.Pcm();
    ASSERT_NE(merge, nullptr);
    EXPECT_TRUE(bank.mergeObjectSound.HasPcm());
    for (const AudioClip* clip : {&bank.mainTheme, &bank.burlacTheme, &bank.buySound}) EXPECT_FALSE(clip->HasPcm());
    for (const AudioClip* clip : clips) {
        // Read before Pcm(), so for the clips not yet made this is the length known without
        // samples.
        const float before = clip->length();
        const std::shared_ptr<const AudioPcm> pcm = clip->Pcm();
        ASSERT_NE(pcm, nullptr) << clip->name;
        EXPECT_EQ(pcm->sampleRate, 48000) << clip->name;
        EXPECT_EQ(pcm->channels, 2) << clip->name;
        // The length a source plays it for does not move when the samples are made.
        EXPECT_EQ(clip->length(), before) << clip->name;
    }
    EXPECT_NEAR(bank.mainTheme.length(), 16.0f, 1e-4f);
    EXPECT_NEAR(bank.mergeObjectSound.length(), 0.7f, 1e-4f);
    Log::SetQuiet(false);
}

TEST(SoundBankMakingTest, AClipTheFileLacksIsSilentAndASoundNoClipHasIsReported) {
    Log::SetQuiet(true);
    // Errors left by earlier tests would upset the exact count and the positions checked below.
    Log::ClearErrors();
    sound::Scores scores = sound::LoadSounds();
    ASSERT_TRUE(Log::Errors().empty());
    // One entry is removed and one is added under a misspelled name, giving one clip without a
    // sound and one sound without a clip. Each should be reported exactly once, the missing sound
    // first.
    scores.erase("buySound");
    scores["buySund"] = scores.at("mergeObjectSound");
    const SoundBank bank = SoundBank::FromScores(std::move(scores), 44100);
    // The clip keeps its name even with no score behind it; only its samples are null and its
    // length zero.
    EXPECT_EQ(bank.buySound.name, "buySound");
    EXPECT_EQ(bank.buySound.Pcm(), nullptr);
    EXPECT_EQ(bank.buySound.length(), 0.0f);
    EXPECT_NE(bank.mergeObjectSound.Pcm(), nullptr);
    ASSERT_EQ(Log::Errors().size(), 2u);
    EXPECT_NE(Log::Errors()[0].find("no sound 'buySound'"), std::string::npos) << Log::Errors()[0];
    EXPECT_NE(Log::Errors()[1].find("buySund: no clip of the game"), std::string::npos) << Log::Errors()[1];
    Log::SetQuiet(false);
}

TEST_F(SoundBankTest, TheHitVariantsSoundDifferent) {
    for (size_t i = 0; i < bank->burlacHitSounds.size(); ++i) {
        // Starting at i + 1 compares each pair once and no clip with itself; four variants make
        // six comparisons.
        for (size_t j = i + 1; j < bank->burlacHitSounds.size(); ++j) {
            EXPECT_NE(bank->burlacHitSounds[i].Pcm()->samples, bank->burlacHitSounds[j].Pcm()->samples) << i << " " << j;
        }
    }
}

TEST_F(SoundBankTest, MusicLoopsAreQuieterThanEffectsAndJoinWithoutAJump) {
    struct Case {
        const AudioClip* clip;
        float seconds;
    };
    // The second length works out at about 13.714 seconds, which is 604800 frames at 44100 Hz.
    const Case cases[] = {{&bank->mainTheme, 16.0f}, {&bank->burlacTheme, 32 * 60.0f / 140.0f}};
    const int ceiling = static_cast<int>(std::lround(sound::kMusicPeak * 32767));
    for (const Case& c : cases) {
        ASSERT_NE(c.clip->Pcm(), nullptr);
        const AudioPcm& pcm = *c.clip->Pcm();
        EXPECT_EQ(pcm.channels, 2);
        EXPECT_NEAR(c.clip->length(), c.seconds, 1e-3f) << c.clip->name;
        EXPECT_LE(Peak(pcm), ceiling) << c.clip->name;
        EXPECT_GT(Peak(pcm), ceiling / 2) << c.clip->name;
        // From the last sample back to the first is a step like any other in the music.
        const size_t n = pcm.samples.size();
        for (int ch = 0; ch < 2; ++ch) {
            // When the clip loops, the first frame follows the last, so this is the step heard at
            // the join. It is held to the same channel's own near-largest step, which lets a
            // lively theme have a larger one than a smooth theme.
            const int wrap = std::abs(pcm.samples[static_cast<size_t>(ch)] - pcm.samples[n - 2 + static_cast<size_t>(ch)]);
            EXPECT_LE(wrap, TypicalLargeStep(pcm, ch)) << c.clip->name << " jumps at its loop point";
        }
    }
}

}  // namespace
}  // namespace mi
