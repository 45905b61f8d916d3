// Audio sources follow their object's visibility; the mixer's exposed volumes reach gains.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Audio.h"

namespace mi {
namespace {

// Checks when audio sources start and stop, how one-shots are logged, when clip samples are made
// and how mixer volumes become gains. A recording backend turns each callback into a short string,
// so a test can compare the exact sequence of calls. The fixture registers that backend for the
// length of each test and owns the runtime whose frames move playback along. No sound device is
// needed, since the tests read only the recorded calls and the state of sources, clips and mixer.
class RecordingBackend : public AudioBackend {
public:
    void OnPlay(AudioSource& s) override { calls.push_back("play " + s.clip.name); }
    void OnStop(AudioSource& s) override { calls.push_back("stop " + s.clip.name); }
    void OnPlayOneShot(AudioSource&, const AudioClip& c, float) override {
        calls.push_back("shot " + c.name);
    }
    void OnVolumeChanged() override { calls.push_back("volume"); }
    std::vector<std::string> calls;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        AudioBackend::Set(&backend);
        // The log is static and would otherwise carry one-shots over from an earlier test.
        AudioSource::ClearOneShotLog();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the registered pointer is cleared
        // while the backend still exists.
        AudioBackend::Set(nullptr);
        Log::SetQuiet(false);
    }
    // The source loops, so running frames does not bring it to an end by itself. Clip and loop are
    // set after the component is added, which is why the test of play on awake wraps its calls in
    // a construction scope.
    AudioSource* Music(const std::string& objectName, const std::string& clip) {
        GameObject* obj = rt.CreateObject(objectName);
        AudioSource* s = obj->AddComponent<AudioSource>();
        s->clip = AudioClip(clip);
        s->SetLoop(true);
        return s;
    }
    RecordingBackend backend;
    Runtime rt;
};

TEST_F(AudioTest, PlayOnAwakeSourceStartsWhenShownAndStopsWhenHidden) {
    AudioSource* main = nullptr;
    AudioSource* boss = nullptr;
    {
        // Built the way a scene builder does: settings before the object wakes.
        Runtime::ConstructionScope scope(rt);
        main = Music("mainAudioSource", "mainTheme");
        boss = Music("burlacAudioSource", "burlacTheme");
        // Hidden before the scope closes, so the source never wakes and no play call for it comes
        // ahead of the switch below.
        boss->gameObject()->SetActive(false);
    }
    EXPECT_TRUE(main->isPlaying());
    EXPECT_FALSE(boss->isPlaying());

    main->gameObject()->SetActive(false);
    boss->gameObject()->SetActive(true);
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(main->isPlaying());
    EXPECT_TRUE(boss->isPlaying());
    // Comparing the whole list also rules out extra calls, such as a second play of the main
    // theme.
    EXPECT_EQ(backend.calls,
              (std::vector<std::string>{"play mainTheme", "stop mainTheme", "play burlacTheme"}));

    // Destroying a source that is playing must stop it as well, and the stop has arrived once the
    // frame is over.
    rt.Destroy(boss->gameObject());
    rt.Frame(1.0 / 60);
    EXPECT_EQ(backend.calls.back(), "stop burlacTheme");
}

TEST_F(AudioTest, OneShotsOverlapAndAreLoggedBounded) {
    AudioSource* fx = rt.CreateObject("audioSource")->AddComponent<AudioSource>();
    fx->PlayOneShot(AudioClip("mergeObjectSound"));
    fx->PlayOneShot(AudioClip("newElementSound"));
    ASSERT_EQ(AudioSource::RecentOneShots().size(), 2u);
    EXPECT_EQ(AudioSource::RecentOneShots()[0].clip, "mergeObjectSound");
    EXPECT_EQ(AudioSource::RecentOneShots()[1].clip, "newElementSound");
    EXPECT_EQ(AudioSource::RecentOneShots()[1].source, "audioSource");
    EXPECT_FALSE(fx->isPlaying());  // one-shots do not occupy the source

    // With the two above this makes the log size plus 7 one-shots, so the 7 oldest must go. Were
    // the newest dropped instead, the front would still be "mergeObjectSound".
    for (size_t i = 0; i < AudioSource::kOneShotLogSize + 5; ++i) fx->PlayOneShot(AudioClip("buySound"));
    EXPECT_EQ(AudioSource::RecentOneShots().size(), AudioSource::kOneShotLogSize);
    EXPECT_EQ(AudioSource::RecentOneShots().front().clip, "buySound");
}

TEST_F(AudioTest, ASingleClipStopsAfterItsLength) {
    auto pcm = std::make_shared<AudioPcm>();
    pcm->sampleRate = 1000;
    pcm->samples.assign(100, 0);  // 0.1 s
    AudioSource* s = rt.CreateObject("jingle")->AddComponent<AudioSource>();
    // Keeps the frame below from starting the clip, so its time is counted from Play.
    s->playOnAwake = false;
    s->clip = AudioClip("jingle", pcm);
    rt.Frame(0.01);
    s->Play();
    // Five frames make 0.08 s, still short of the clip's 0.1 s; the three after them bring it to
    // 0.128 s, past the end.
    for (int i = 0; i < 5; ++i) rt.Frame(0.016);
    EXPECT_TRUE(s->isPlaying());
    for (int i = 0; i < 3; ++i) rt.Frame(0.016);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ADeferredClipIsMadeOnceWhenItsSamplesAreFirstAskedForAndItsCopiesShareThem) {
    int made = 0;
    // The length is given up front and the samples come from the function; 250 samples at 1000 a
    // second agree with the 0.25 s. The function writes to the counter by reference, so the
    // counter is declared first and outlives the clip.
    const AudioClip jingle("jingle", 0.25f, [&made] {
        ++made;
        AudioPcm pcm;
        pcm.sampleRate = 1000;
        pcm.samples.assign(250, 7);
        return pcm;
    });
    AudioSource* s = rt.CreateObject("jingle")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = jingle;
    const AudioClip copy = jingle;
    // Playing as state needs its length only.
    EXPECT_FLOAT_EQ(copy.length(), 0.25f);
    s->Play();
    rt.Frame(0.1);
    EXPECT_TRUE(s->isPlaying());
    // The source has played 0.1 s of 0.25 s by now without the samples being needed.
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(jingle.HasPcm());

    // Asked through a copy on purpose: the source's clip and the original must then return the
    // same pointer, with the function run just once.
    const std::shared_ptr<const AudioPcm> first = copy.Pcm();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->samples.size(), 250u);
    EXPECT_EQ(s->clip.Pcm(), first);
    EXPECT_EQ(jingle.Pcm(), first);
    EXPECT_TRUE(jingle.HasPcm());
    EXPECT_EQ(made, 1);

    EXPECT_EQ(AudioClip("nameOnly").Pcm(), nullptr);
    EXPECT_FLOAT_EQ(AudioClip("nameOnly").length(), 0.0f);
}

TEST_F(AudioTest, MixerVolumesAreDecibelsDownTheGroupTree) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->AddGroup("Music", "Master", "Music");
    struct Case {
        float master, music, masterGain, musicGain;
    };
    // Gain is 10^(dB / 20), so -20 gives 0.1. Lowering Master lowers Music with it, while lowering
    // Music leaves Master at 1. Levels of -80 and below are expected as silence, within the
    // tolerance.
    const Case cases[] = {
        {0, 0, 1, 1}, {-20, 0, 0.1f, 0.1f}, {0, -20, 1, 0.1f}, {-80, 0, 0, 0}, {0, -90, 1, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(mixer->SetFloat("Master", c.master));
        ASSERT_TRUE(mixer->SetFloat("Music", c.music));
        EXPECT_NEAR(mixer->GroupGain("Master"), c.masterGain, 1e-4f);
        EXPECT_NEAR(mixer->GroupGain("Music"), c.musicGain, 1e-4f);
    }
    float v = 1;
    EXPECT_TRUE(mixer->GetFloat("Music", v));
    // The level reads back as it was set, although the gain it gives is already zero.
    EXPECT_FLOAT_EQ(v, -90);
    EXPECT_FALSE(mixer->SetFloat("Sfx", 0));
    EXPECT_FALSE(mixer->GetFloat("Sfx", v));

    AudioSource* s = Music("mainAudioSource", "mainTheme");
    s->outputAudioMixerGroup = {mixer, "Music"};
    mixer->SetFloat("Music", -20);
    s->SetVolume(0.5f);
    // The last case left Master at 0 dB, so the product is 1 * 0.1 * 0.5 = 0.05.
    EXPECT_NEAR(s->EffectiveVolume(), 0.05f, 1e-4f);
}

}  // namespace
}  // namespace mi
