// The synthesized sounds: all there, audible, never clipping, starting and ending
// without a click, and the music loops joining up seamlessly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/engine/Log.h"
#include "ui/sound/SoundBank.h"
#include "ui/sound/SoundRecipes.h"

namespace mi {
namespace {

// The peak is taken over all channels together. Widening to int leaves room for the magnitude of
// -32768, which a 16-bit sample cannot hold. A clip with no samples gives 0.
int Peak(const AudioPcm& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The size of a step between neighbouring samples that only the sharpest 0.1 % exceed.
int TypicalLargeStep(const AudioPcm& pcm, int channel) {
    std::vector<int> steps;
    const size_t c = static_cast<size_t>(pcm.channels);
    // Channels are interleaved, so neighbours in one channel lie c entries apart. For channel 1 of
    // a stereo clip the first step is sample 3 against sample 1.
    for (size_t i = c + static_cast<size_t>(channel); i < pcm.samples.size(); i += c) {
        steps.push_back(std::abs(pcm.samples[i] - pcm.samples[i - c]));
    }
    std::sort(steps.begin(), steps.end());
    // Multiplying before dividing matters, since 999 / 1000 alone is 0 in integers. With 10000
    // steps the index is 9990, leaving nine entries above it. The clip needs at least two frames,
    // or there is no step to pick.
    return steps[steps.size() * 999 / 1000];
}

class SoundBankTest : public ::testing::Test {
protected:
    // The bank is fetched once for the whole suite and the tests only read it through a const
    // pointer, so they do not depend on their order. The log is quiet just for that fetch.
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
    // The size check keeps a shortened list of hits from passing merely because fewer clips were
    // looped over.
    ASSERT_EQ(bank->burlacHitSounds.size(), static_cast<size_t>(sound::kBurlacHitVariants));
    // The peak level is a share of full scale, turned into 16-bit sample units. The lower bound
    // below is a quarter of it, about 12 dB down.
    const int ceiling = static_cast<int>(std::lround(sound::kEffectPeak * 32767));
    for (const AudioClip* clip : effects) {
        ASSERT_NE(clip->pcm, nullptr) << clip->name;
        const AudioPcm& pcm = *clip->pcm;
        EXPECT_GT(clip->length(), 0.2f) << clip->name;
        EXPECT_LT(clip->length(), 3.0f) << clip->name;
        const int peak = Peak(pcm);
        EXPECT_LE(peak, ceiling) << clip->name << " is louder than an effect may be";
        EXPECT_GT(peak, ceiling / 4) << clip->name << " is barely audible";
        // A sample far from zero at either end is a click.
        const size_t n = pcm.samples.size();
        // The first frame holds entries 0 to channels - 1 and the last frame ends at n - 1. For a
        // stereo clip of 1000 samples the ends checked are 0 and 998, then 1 and 999.
        for (int ch = 0; ch < pcm.channels; ++ch) {
            EXPECT_LT(std::abs(pcm.samples[static_cast<size_t>(ch)]), 400) << clip->name << " starts with a click";
            EXPECT_LT(std::abs(pcm.samples[n - static_cast<size_t>(pcm.channels - ch)]), 100)
                << clip->name << " ends with a click";
        }
    }
}

TEST_F(SoundBankTest, TheHitVariantsSoundDifferent) {
    // Starting j after i compares each pair once and never a clip with itself; four clips make six
    // pairs.
    for (size_t i = 0; i < bank->burlacHitSounds.size(); ++i) {
        for (size_t j = i + 1; j < bank->burlacHitSounds.size(); ++j) {
            EXPECT_NE(bank->burlacHitSounds[i].pcm->samples, bank->burlacHitSounds[j].pcm->samples) << i << " " << j;
        }
    }
}

TEST_F(SoundBankTest, MusicLoopsAreQuieterThanEffectsAndJoinWithoutAJump) {
    struct Case {
        const AudioClip* clip;
        float seconds;
    };
    // The second length works out at about 13.714 seconds. The check allows one millisecond either
    // way, so a loop cut to the wrong length shows.
    const Case cases[] = {{&bank->mainTheme, 16.0f}, {&bank->burlacTheme, 32 * 60.0f / 140.0f}};
    const int ceiling = static_cast<int>(std::lround(sound::kMusicPeak * 32767));
    for (const Case& c : cases) {
        ASSERT_NE(c.clip->pcm, nullptr);
        const AudioPcm& pcm = *c.clip->pcm;
        EXPECT_EQ(pcm.channels, 2);
        EXPECT_NEAR(c.clip->length(), c.seconds, 1e-3f) << c.clip->name;
        EXPECT_LE(Peak(pcm), ceiling) << c.clip->name;
        EXPECT_GT(Peak(pcm), ceiling / 2) << c.clip->name;
        // From the last sample back to the first is a step like any other in the music.
        const size_t n = pcm.samples.size();
        for (int ch = 0; ch < 2; ++ch) {
            // In a stereo clip the last frame starts at n - 2, so each channel's first sample is
            // compared with its own last one. The limit comes from the same track's steps, so a
            // track with sharper steps is allowed a larger one here.
            const int wrap = std::abs(pcm.samples[static_cast<size_t>(ch)] - pcm.samples[n - 2 + static_cast<size_t>(ch)]);
            EXPECT_LE(wrap, TypicalLargeStep(pcm, ch)) << c.clip->name << " jumps at its loop point";
        }
    }
}

}  // namespace
}  // namespace mi
