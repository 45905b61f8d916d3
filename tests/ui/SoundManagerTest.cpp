// The sound player: effects on one source, overlapping, and the music switched by which
// music object is shown.
#include <gtest/gtest.h>

#include <map>

#include "SoundTestSupport.h"
#include "platform/engine/Random.h"
#include "services/Sound.h"
#include "ui/SoundManager.h"

namespace mi {
namespace {

using testing_sound::RecordingBackend;

// Builds the game's sound objects in a runtime, drives the manager directly or through the Sound
// cue functions, and checks what reached a recording backend. Effects arrive there as shots and
// music as plays and stops, while the music objects' visibility tells which theme is on. Backend,
// one-shot log, random source and current player are all static, so SetUp and TearDown put back
// what would leak between tests. SetUp's order matters: build, attach the recorder, run a frame,
// then empty the record so a test sees only its own calls.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
        // This log is static too, and the overlap test counts exactly three entries in it.
        AudioSource::ClearOneShotLog();
        // Set after building, so the clips stay names (nothing to synthesize) while every
        // later start, stop and one-shot is still heard by the recorder.
        sound = BuildSound(rt);
        AudioBackend::Set(&backend);
        manager = sound.soundManager.Get();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null manager.
        ASSERT_NE(manager, nullptr);
        rt.Frame(1.0 / 60);
        backend.calls.clear();
    }
    void TearDown() override {
        // The backend is a member of the fixture; left set, the static pointer would outlive it.
        // The headless test further down also asserts that none is set.
        AudioBackend::Set(nullptr);
        Log::SetQuiet(false);
    }
    AudioSource* MusicOf(const Ref<GameObject>& obj) { return obj->GetComponent<AudioSource>(); }

    RecordingBackend backend;
    Runtime rt;
    SoundObjects sound;
    // Borrowed from the scene, not owned here; it must not be used after its object is destroyed.
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, TheSceneStartsWithTheMainMusicPlayingAndTheBossMusicHidden) {
    ASSERT_TRUE(sound.mainMusic && sound.burlacMusic);
    EXPECT_TRUE(sound.mainMusic->activeInHierarchy());
    EXPECT_FALSE(sound.burlacMusic->activeInHierarchy());
    EXPECT_TRUE(MusicOf(sound.mainMusic)->isPlaying());
    EXPECT_TRUE(MusicOf(sound.mainMusic)->loop());
    EXPECT_FALSE(MusicOf(sound.burlacMusic)->isPlaying());
    // The manager holds the very components on the music objects, so checks made through either
    // see the same source.
    EXPECT_EQ(manager->mainAudioSource.Get(), MusicOf(sound.mainMusic));
    EXPECT_EQ(manager->burlacAudioSource.Get(), MusicOf(sound.burlacMusic));
    // The uniform-draw test counts on these four: 4000 draws make 1000 for each.
    EXPECT_EQ(manager->burlacHitSounds.size(), 4u);
}

TEST_F(SoundManagerTest, MusicSwitchingAlwaysLeavesExactlyOneMusicObjectShown) {
    enum Op { Boss, Main };
    struct Step {
        Op op;
        bool bossShown;
    };
    // Repeats included: switching to the music already on changes nothing.
    const Step steps[] = {{Boss, true}, {Main, false}, {Boss, true}, {Boss, true}, {Main, false}, {Main, false}};
    for (const Step& s : steps) {
        // Emptied for each step, or plays and stops from an earlier switch would be judged against
        // this step's music.
        backend.calls.clear();
        s.op == Boss ? manager->PlayBurlacSound() : manager->PlayMainSound();
        rt.Frame(1.0 / 60);
        const bool mainShown = sound.mainMusic->activeInHierarchy();
        const bool bossShown = sound.burlacMusic->activeInHierarchy();
        // Two bools that differ mean exactly one is true, which rules out both themes as well as
        // silence.
        EXPECT_NE(mainShown, bossShown) << "exactly one music object is shown";
        EXPECT_EQ(bossShown, s.bossShown);
        EXPECT_EQ(MusicOf(sound.burlacMusic)->isPlaying(), s.bossShown);
        EXPECT_EQ(MusicOf(sound.mainMusic)->isPlaying(), !s.bossShown);
        // Only calls that were made are judged, so a repeated step that records nothing passes.
        for (const auto& call : backend.calls) {
            // What starts is the shown one's looping theme; what stops is the other.
            if (call.what == "play") {
                EXPECT_EQ(call.object, s.bossShown ? "BurlacMusic" : "MainMusic");
            } else if (call.what == "stop") {
                EXPECT_EQ(call.object, s.bossShown ? "MainMusic" : "BurlacMusic");
            }
        }
    }
}

TEST_F(SoundManagerTest, TwoEffectsInOneFrameAreBothPlayed) {
    manager->PlaySound(manager->mergeObjectSound);
    manager->PlayBuySound();
    manager->PlaySound(manager->mergeObjectSound);  // the same clip twice overlaps too
    // Shots keeps the order of the calls, so this checks the sequence as well as the number.
    EXPECT_EQ(backend.Shots(), (std::vector<std::string>{"mergeObjectSound", "buySound", "mergeObjectSound"}));
    // None of them stopped the others: effects do not stop what plays.
    for (const auto& call : backend.calls) EXPECT_NE(call.what, "stop");
    const auto& log = AudioSource::RecentOneShots();
    ASSERT_EQ(log.size(), 3u);
    // No frame is run between the three calls, so the first and last carry the same frame number.
    EXPECT_EQ(log[0].frame, log[2].frame);
    EXPECT_EQ(log[0].source, "SoundManager");
}

TEST_F(SoundManagerTest, BossHitsDrawEveryClipUniformlyFromTheGameRandomSource) {
    // With a fixed seed the counts are the same on every run, so the tolerance below cannot fail
    // by chance now and then.
    Random::InitState(1234);
    std::map<std::string, int> counts;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) manager->PlayBurlacAttackSound();
    const std::vector<std::string> first = backend.Shots();
    for (const auto& name : first) ++counts[name];
    // A name enters the map only when drawn; a range stopping one short of the end would leave
    // three.
    ASSERT_EQ(counts.size(), 4u) << "the last clip of the list is drawn too";
    // The spread of one count is the root of 4000 x 1/4 x 3/4, about 27.4, and six times that
    // gives the tolerance.
    for (const auto& [name, n] : counts) {
        // 1000 expected; six standard deviations is about 165.
        EXPECT_NEAR(n, kDraws / 4, 165) << name;
    }
    // The draws come from the one seedable source: the same seed draws the same hits.
    backend.calls.clear();
    Random::InitState(1234);
    for (int i = 0; i < kDraws; ++i) manager->PlayBurlacAttackSound();
    EXPECT_EQ(backend.Shots(), first);
}

// The pieces are taken away one after another and stay away, so the later calls run with
// everything missing so far.
TEST_F(SoundManagerTest, MissingPiecesAreReportedAndNothingBreaks) {
    manager->burlacHitSounds.clear();
    manager->PlayBurlacAttackSound();
    EXPECT_TRUE(backend.Shots().empty());
    manager->audioSource = nullptr;
    manager->PlayBuySound();
    manager->mainAudioSource = nullptr;
    manager->PlayBurlacSound();  // the boss music still comes on
    EXPECT_TRUE(sound.burlacMusic->activeInHierarchy());
    EXPECT_TRUE(backend.Shots().empty());
    // One report for each gap: no hit sounds, no effect source, no main music source.
    EXPECT_EQ(Log::Errors().size(), 3u);
}

TEST_F(SoundManagerTest, EveryCueTheRulesSendPlaysItsClipOnce) {
    // Cues go to whichever manager is the current player, so the table proves something only if
    // that is this one.
    ASSERT_EQ(Sound::Player(), manager);
    // BossHit is not listed because its clip is drawn at random; the next test covers it.
    const struct {
        SoundCue cue;
        const char* clip;
    } cases[] = {
        {SoundCue::NewElement, "newElementSound"},   {SoundCue::Merge, "mergeObjectSound"},
        {SoundCue::GetSurprise, "getSurpriseSound"}, {SoundCue::OpenSurprise, "openSurpriseSound"},
        {SoundCue::Buy, "buySound"},                 {SoundCue::BossWin, "burlacWinSound"},
        {SoundCue::BossLose, "burlacLoseSound"},
    };
    for (const auto& c : cases) {
        backend.calls.clear();
        Sound::Play(c.cue);
        // Comparing with a one-entry list also catches a cue that plays its clip twice.
        EXPECT_EQ(backend.Shots(), std::vector<std::string>{c.clip}) << c.clip;
    }
}

TEST_F(SoundManagerTest, ABossHitCueIsTheSameDrawOfTheHitSounds) {
    // One Random draw a hit, as before the cues: a seeded run hears, and draws, the same.
    Random::InitState(99);
    for (int i = 0; i < 40; ++i) manager->PlayBurlacAttackSound();
    const std::vector<std::string> direct = backend.Shots();
    // One further draw shows where the generator stands. Equal clips alone would not reveal a cue
    // that drew an extra number; the next value would.
    const int nextDirect = Random::Range(0, 1000000);
    backend.calls.clear();
    Random::InitState(99);
    for (int i = 0; i < 40; ++i) Sound::Play(SoundCue::BossHit);
    EXPECT_EQ(backend.Shots(), direct);
    EXPECT_EQ(Random::Range(0, 1000000), nextDirect);
}

TEST_F(SoundManagerTest, TheMusicCuesSwitchTheShownMusic) {
    Sound::PlayMusic(Music::Boss);
    // Looked at without running a frame: the cue has to switch the objects at once.
    EXPECT_TRUE(sound.burlacMusic->activeInHierarchy());
    EXPECT_FALSE(sound.mainMusic->activeInHierarchy());
    Sound::PlayMusic(Music::Main);
    EXPECT_TRUE(sound.mainMusic->activeInHierarchy());
    EXPECT_FALSE(sound.burlacMusic->activeInHierarchy());
}

TEST_F(SoundManagerTest, AManagerThatIsOffOrGoneHearsNoCues) {
    enum How { Disabled, Hidden, Destroyed };
    for (How how : {Disabled, Hidden, Destroyed}) {
        SCOPED_TRACE(how);
        // Every round gets a new manager on the same runtime, while the fixture's own stays alive
        // beside it.
        SoundObjects fresh = BuildSound(rt);
        SoundManager* m = fresh.soundManager.Get();
        ASSERT_EQ(Sound::Player(), m) << "the newest manager takes the cues";
        if (how == Disabled) m->SetEnabled(false);
        if (how == Hidden) m->gameObject()->SetActive(false);
        if (how == Destroyed) rt.Destroy(m->gameObject());
        // A frame passes before the checks, so that the destroyed object is really gone.
        rt.Frame(1.0 / 60);
        backend.calls.clear();
        // The fixture's manager is still on, yet nobody takes the cues: they do not fall back to
        // an older manager.
        EXPECT_EQ(Sound::Player(), nullptr);
        Sound::Play(SoundCue::Merge);
        Sound::PlayMusic(Music::Boss);
        EXPECT_TRUE(backend.Shots().empty());
        // After Destroyed, m points at an object that no longer exists, so the round must end
        // before touching it.
        if (how == Destroyed) continue;
        // Back on, it takes the cues again.
        if (how == Disabled) m->SetEnabled(true);
        if (how == Hidden) m->gameObject()->SetActive(true);
        EXPECT_EQ(Sound::Player(), m);
        Sound::Play(SoundCue::Merge);
        EXPECT_EQ(backend.Shots(), std::vector<std::string>{"mergeObjectSound"});
        // Removes this round's manager, so the next round does not start with it still in the
        // scene.
        rt.Destroy(m->gameObject());
        rt.Frame(1.0 / 60);
    }
}

TEST_F(SoundManagerTest, AnOlderManagerGoingLeavesTheNewerOneTheCues) {
    SoundObjects newer = BuildSound(rt);
    ASSERT_EQ(Sound::Player(), newer.soundManager.Get());
    // The older manager's going must not clear a registration that now belongs to the newer one.
    rt.Destroy(manager->gameObject());
    rt.Frame(1.0 / 60);
    EXPECT_EQ(Sound::Player(), newer.soundManager.Get());
}

TEST(SoundSetupTest, NoCueIsHeardOnceTheSceneIsTornDown) {
    Log::SetQuiet(true);
    {
        // The runtime lives only in this inner block; when it ends, the player has to become null
        // and not point into a scene that is gone.
        Runtime rt;
        BuildSound(rt);
        EXPECT_NE(Sound::Player(), nullptr);
    }
    EXPECT_EQ(Sound::Player(), nullptr);
    Sound::Play(SoundCue::Merge);  // nobody to play it: nothing happens
    Sound::PlayMusic(Music::Main);
    Log::SetQuiet(false);
}

TEST(SoundSetupTest, WithoutAnAudioDeviceTheClipsAreNamesOnly) {
    Log::SetQuiet(true);
    // Depends on earlier tests having unset their backend, since a device present while building
    // would change what the clips hold.
    ASSERT_EQ(AudioBackend::Get(), nullptr);
    Runtime rt;
    SoundObjects sound = BuildSound(rt);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(sound.soundManager->mergeObjectSound.name, "mergeObjectSound");
    EXPECT_EQ(sound.soundManager->mergeObjectSound.Pcm(), nullptr);
    // The music still plays as state (headless keeps the same story as a window).
    EXPECT_TRUE(sound.mainMusic->GetComponent<AudioSource>()->isPlaying());
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace mi
