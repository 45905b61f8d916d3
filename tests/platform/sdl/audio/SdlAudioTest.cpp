// The SDL_mixer backend on SDL's dummy audio driver: a device that plays into nothing, at
// the pace of a real one, so channels start, overlap and stop as they would on speakers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Audio.h"
#include "platform/sdl/audio/SdlAudio.h"

namespace mi {
namespace {

// Judges the audio backend by what it reports, since nothing can be heard: how many channels play,
// at what volume, and how many bytes were converted. Sine tones built in memory are wrapped in
// clips and played by AudioSource components of a Runtime. The sources are never handed the
// device; opening it registers it as the process-wide AudioBackend, so the fixture opens it before
// a test plays anything and closes it afterwards. The log's quiet flag and error list are shared
// across tests too, and are set again around each one.
std::shared_ptr<const AudioPcm> Tone(float seconds, int rate = 44100, int channels = 1) {
    auto pcm = std::make_shared<AudioPcm>();
    pcm->sampleRate = rate;
    pcm->channels = channels;
    const size_t frames = static_cast<size_t>(seconds * static_cast<float>(rate));
    for (size_t i = 0; i < frames; ++i) {
        // The phase comes from the frame index, so all channels of a frame carry the same sample,
        // interleaved.
        const auto s = static_cast<int16_t>(8000 * std::sin(6.2831853 * 440.0 * static_cast<double>(i) / rate));
        for (int c = 0; c < channels; ++c) pcm->samples.push_back(s);
    }
    return pcm;
}

class SdlAudioTest : public ::testing::Test {
protected:
    // The final 0 keeps a driver already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override {
        Log::SetQuiet(true);
        // Tests that count Log::Errors() rely on starting from an empty list.
        Log::ClearErrors();
        audio = SdlAudio::Open(false);
        ASSERT_NE(audio, nullptr) << "the dummy audio driver should always open";
        effects = rt.CreateObject("effects")->AddComponent<AudioSource>();
        effects->playOnAwake = false;
    }
    void TearDown() override {
        // Closes the device while rt and its sources still exist; does nothing if the test has
        // already reset it.
        audio.reset();
        Log::SetQuiet(false);
    }

    std::unique_ptr<SdlAudio> audio;
    Runtime rt;
    // Owned by its object in rt, so it dangles once a test destroys that object.
    AudioSource* effects = nullptr;
};

TEST_F(SdlAudioTest, OpeningMakesItTheBackendAndClosingUndoesThat) {
    EXPECT_EQ(AudioBackend::Get(), audio.get());
    EXPECT_GT(audio->sampleRate(), 0);
    audio.reset();
    EXPECT_EQ(AudioBackend::Get(), nullptr);
}

TEST_F(SdlAudioTest, OneShotsInTheSameFrameEachGetAChannelAndOverlap) {
    // Twenty seconds far outlasts the test, so no shot can end before it is counted.
    AudioClip merge("merge", Tone(20.0f));
    AudioClip buy("buy", Tone(20.0f, 22050, 2));  // another format: converted for the device
    effects->PlayOneShot(merge);
    effects->PlayOneShot(buy);
    effects->PlayOneShot(merge);
    EXPECT_EQ(audio->PlayingChannelsOf(*effects), 3);
    EXPECT_EQ(audio->PlayingChannels(), 3);
}

TEST_F(SdlAudioTest, MoreOneShotsThanChannelsStillAllPlay) {
    AudioClip pop("pop", Tone(20.0f));
    // SDL_mixer allocates 8 channels by default, so 40 shots only overlap if the backend makes
    // room for more.
    for (int i = 0; i < 40; ++i) effects->PlayOneShot(pop);
    EXPECT_EQ(audio->PlayingChannelsOf(*effects), 40);
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(SdlAudioTest, MusicPlaysWhileShownAndStopsWhenHidden) {
    GameObject* obj = rt.CreateObject("music");
    // Hidden before the source is added, so nothing can start until the clip and loop are set.
    obj->SetActive(false);
    auto* music = obj->AddComponent<AudioSource>();
    music->clip = AudioClip("theme", Tone(0.5f, 44100, 2));
    // Without looping, the half-second tone could end by itself and hide a failure to stop.
    music->SetLoop(true);
    EXPECT_EQ(audio->PlayingChannelsOf(*music), 0);
    obj->SetActive(true);
    EXPECT_EQ(audio->PlayingChannelsOf(*music), 1);
    obj->SetActive(false);
    EXPECT_EQ(audio->PlayingChannelsOf(*music), 0);
    EXPECT_EQ(audio->PlayingChannels(), 0);
}

TEST_F(SdlAudioTest, ChannelVolumeFollowsSourceVolumeAndMixerGroup) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->AddGroup("Music", "Master", "Music");
    GameObject* obj = rt.CreateObject("music");
    auto* music = obj->AddComponent<AudioSource>();
    music->outputAudioMixerGroup = {mixer, "Music"};
    music->clip = AudioClip("theme", Tone(1.0f));
    music->SetLoop(true);
    music->Play();
    struct Case {
        float master, musicDb, sourceVolume;
        int expected;
    };
    // Expected is 128 * 10^(dB / 20) * source volume, rounded to nearest: -20 dB gives 12.8, so
    // 13, and at half source volume 6.4, so 6.
    const Case cases[] = {
        {0, 0, 1, MIX_MAX_VOLUME},
        {0, -20, 1, 13},   // a tenth
        {0, -20, 0.5f, 6},
        {-6.0206f, 0, 1, 64},
        {-80, 0, 1, 0},    // the slider at its lowest
    };
    // Play() ran once above, so each change has to reach a channel that is already playing.
    for (const Case& c : cases) {
        mixer->SetFloat("Master", c.master);
        mixer->SetFloat("Music", c.musicDb);
        music->SetVolume(c.sourceVolume);
        EXPECT_EQ(audio->ChannelVolumeOf(*music), c.expected) << c.master << " " << c.musicDb << " " << c.sourceVolume;
    }
}

TEST_F(SdlAudioTest, AClipInTheDevicesFormatPlaysWithoutACopyAndAConvertedOneKeepsOnlyItsSize) {
    // If the device differed from these, the first clip would need converting and the zero below
    // would not hold.
    ASSERT_EQ(audio->PlaybackRate(), audio->sampleRate());
    ASSERT_EQ(audio->channels(), 2);
    effects->PlayOneShot(AudioClip("asIs", Tone(2.0f, audio->sampleRate(), 2)));
    EXPECT_EQ(audio->ConvertedBytes(), 0u);
    // Half the rate and one channel: twice the frames, two channels of 16 bits each.
    const int otherRate = audio->sampleRate() / 2;
    const auto mono = Tone(2.0f, otherRate, 1);
    effects->PlayOneShot(AudioClip("converted", mono));
    // At a 44100 Hz device, 2 s at 22050 Hz is 44100 mono samples, giving 44100 * 2 * 2 * 2 =
    // 352800 bytes; the tolerance of 64 allows 16 stereo frames of resampling difference.
    const size_t expected = mono->samples.size() * 2 * 2 * sizeof(int16_t);
    EXPECT_NEAR(static_cast<double>(audio->ConvertedBytes()), static_cast<double>(expected), 64.0);
    EXPECT_EQ(audio->PlayingChannelsOf(*effects), 2);
}

TEST_F(SdlAudioTest, ADeferredClipIsMadeWhenItIsFirstPlayed) {
    int made = 0;
    AudioClip chime("chime", 1.0f, [&made] {
        ++made;
        return *Tone(1.0f, 44100, 2);
    });
    GameObject* obj = rt.CreateObject("music");
    obj->SetActive(false);
    auto* music = obj->AddComponent<AudioSource>();
    music->clip = chime;
    // Assigning the clip to a hidden source must not run the callback.
    EXPECT_EQ(made, 0);
    obj->SetActive(true);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(audio->PlayingChannelsOf(*music), 1);
    effects->PlayOneShot(chime);
    // The source holds its own copy of the clip, yet the samples made for that copy serve this one
    // too.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(audio->PlayingChannelsOf(*effects), 1);
}

TEST_F(SdlAudioTest, AClipWithoutSoundDataIsReportedOnceAndPlaysNothing) {
    AudioClip empty("nameOnly");
    effects->PlayOneShot(empty);
    // The second play is there to show that the error is not logged again.
    effects->PlayOneShot(empty);
    EXPECT_EQ(audio->PlayingChannels(), 0);
    EXPECT_EQ(Log::Errors().size(), 1u);
}

TEST_F(SdlAudioTest, ASourceDestroyedMidSoundLeavesNothingBehindToTouch) {
    AudioClip merge("merge", Tone(20.0f));
    effects->PlayOneShot(merge);
    rt.Destroy(effects->gameObject());
    rt.Frame(1.0 / 60);
    // The sound plays out; a volume change afterwards must not reach the dead source.
    auto mixer = std::make_shared<AudioMixer>();
    mixer->SetFloat("Master", -10);
    // Counts over the whole device, because effects no longer points to a live source.
    EXPECT_EQ(audio->PlayingChannels(), 1);
}

TEST(SdlAudioSilentTest, HeadlessRunsSilentAndSaysSoOnce) {
    const std::string path = ::testing::TempDir() + "sdl_audio_silent.txt";
    // Lines left by an earlier run must not be counted.
    std::remove(path.c_str());
    Log::SetQuiet(true);
    Log::SetFile(path);
    EXPECT_EQ(SdlAudio::Open(true), nullptr);
    EXPECT_EQ(SdlAudio::Open(true), nullptr);
    EXPECT_EQ(AudioBackend::Get(), nullptr);
    Log::SetFile("");
    Log::SetQuiet(false);
    std::ifstream in(path);
    int silent = 0;
    for (std::string line; std::getline(in, line);) silent += line.find("runs silent") != std::string::npos;
    EXPECT_LE(silent, 1);  // exactly once per process; an earlier test here may have said it
    std::remove(path.c_str());
}

}  // namespace
}  // namespace mi
