// One launch after another on a data folder: what quitting, crashing, losing focus and the
// end of a frame do to the saved files, and the seeded random source.

#include <gtest/gtest.h>

#include <limits>

#include "app/AppTestSupport.h"
#include "app/Application.h"
#include "app/FixedStepLoop.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/store/Preferences.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/Tweener.h"
#include "save/SaveSchedule.h"

namespace mi {
namespace {

// Saves a key when its object is torn down, as game code saving on its way out would.
class SavesOnDestroy : public Component {
public:
    void OnDestroy() override { SaveStore::Save("farewell", true); }
};

class FocusProbe : public Component {
public:
    void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus); }
    std::vector<bool> seen;
};

class ApplicationLaunches : public testing::Test {
protected:
    ApplicationLaunches() : app_({folder_.path(), 42u, true}) { Log::SetQuiet(true); }
    ~ApplicationLaunches() override { Log::SetQuiet(false); }

    std::string SaveFile() const { return apptest::ReadFile(folder_.path() / "save.json"); }
    std::string PrefsFile() const { return apptest::ReadFile(folder_.path() / "prefs.json"); }

    apptest::ScratchFolder folder_;
    Application app_;
};

TEST_F(ApplicationLaunches, ALaunchOpensTheFirstSceneOnAFreshClock) {
    app_.Launch();
    EXPECT_EQ(app_.runtime().ActiveSceneName(), "Logo");
    EXPECT_TRUE(SaveStore::IsOpen());
    EXPECT_TRUE(Preferences::IsOpen());
    app_.Frame(0.5);
    app_.Launch();  // launching again quits the running launch first
    EXPECT_EQ(app_.launches(), 2);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::realtimeSinceStartup, 0);
}

TEST_F(ApplicationLaunches, QuitKeepsEverythingAndCrashForgetsWhatWasNotWritten) {
    struct Case {
        const char* name;
        bool crash;
        bool keepsValue;
        bool keepsFarewell;
    };
    for (const Case c : {Case{"quit", false, true, true}, Case{"crash", true, false, false}}) {
        SCOPED_TRACE(c.name);
        // A fresh folder each time: the backups too, or a missing file would load its backup.
        for (const char* name : {"save.json", "save.json.bak", "prefs.json", "prefs.json.bak"}) {
            std::filesystem::remove(folder_.path() / name);
        }
        app_.Launch();
        app_.runtime().CreateObject("leaver")->AddComponent<SavesOnDestroy>();
        SaveStore::Save("value", 3);
        Preferences::SetInt("screenSize", 2);
        if (c.crash) {
            app_.Crash();
        } else {
            app_.Quit();
        }
        EXPECT_FALSE(app_.IsRunning());
        EXPECT_FALSE(SaveStore::IsOpen());

        app_.Launch();
        EXPECT_EQ(SaveStore::Load("value", 0), c.keepsValue ? 3 : 0);
        EXPECT_EQ(SaveStore::Load("farewell", false), c.keepsFarewell);
        EXPECT_EQ(Preferences::GetInt("screenSize", 0), c.keepsValue ? 2 : 0);
        app_.Quit();
    }
}

TEST_F(ApplicationLaunches, EveryFrameWritesWhatChangedSoACrashAfterItLosesNothing) {
    app_.Launch();
    SaveStore::Save("value", 5);
    Preferences::SetInt("screenSize", 1);
    SaveStore::Save("other", 6);
    const int before = SaveStore::WriteCount();
    app_.Frame(1.0 / 60);
    EXPECT_EQ(SaveStore::WriteCount(), before + 1) << "two changed keys, one write";
    app_.Frame(1.0 / 60);
    EXPECT_EQ(SaveStore::WriteCount(), before + 1) << "nothing changed, nothing written";
    app_.Crash();
    app_.Launch();
    EXPECT_EQ(SaveStore::Load("value", 0), 5);
    EXPECT_EQ(SaveStore::Load("other", 0), 6);
    EXPECT_EQ(Preferences::GetInt("screenSize", 0), 1);
}

// The driver writes before every reply; a loop that spaces its writes minutes apart (the
// balance simulator's) must not have each reply write anyway.
TEST_F(ApplicationLaunches, ChangesBetweenFramesAreWrittenAtOnceUnlessTheLoopSpacesItsWrites) {
    for (const double gap : {0.0, 600.0}) {
        SCOPED_TRACE(gap);
        app_.Launch();
        SaveSchedule::SetMinimumGap(gap);
        SaveStore::Save("value", 5 + gap);
        const int before = SaveStore::WriteCount();
        app_.SaveChangesBetweenFrames();
        EXPECT_EQ(SaveStore::WriteCount(), before + (gap > 0 ? 0 : 1));
        app_.Frame(1.0 / 60);
        EXPECT_EQ(SaveStore::WriteCount(), before + 1) << "the frame's end writes what waited";
        SaveSchedule::SetMinimumGap(0);
        app_.Quit();
    }
}

TEST_F(ApplicationLaunches, LosingFocusReachesTheComponentsAndWritesAtOnce) {
    app_.Launch();
    auto* probe = app_.runtime().CreateObject("probe")->AddComponent<FocusProbe>();
    SaveStore::Save("value", 8);
    Preferences::SetInt("screenSize", 3);
    app_.SetFocus(false);
    app_.SetFocus(true);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
    // Killed in the background, before another frame could write.
    app_.Crash();
    app_.Launch();
    EXPECT_EQ(SaveStore::Load("value", 0), 8);
    EXPECT_EQ(Preferences::GetInt("screenSize", 0), 3);
}

TEST_F(ApplicationLaunches, AFixedSeedRepeatsTheRandomSequenceOnEveryLaunch) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(Random::Range(0, 1000000));
        return values;
    };
    app_.Launch();
    const std::vector<int> first = draw();
    app_.Crash();
    app_.Launch();
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(app_.seed(), 42u);
}

TEST_F(ApplicationLaunches, TheFixedStepIsRealTimeTooAndStaysUntilChanged) {
    app_.Launch();
    FixedStepLoop loop(app_);
    loop.SetDt(0.1);
    loop.Step(2);
    loop.Step(1);
    EXPECT_NEAR(Time::realtimeSinceStartup, 0.3, 1e-12);
    EXPECT_EQ(Time::frameCount, 3);
    // Longer than a frame may count for: real time takes all of it, unscaled time the cap.
    loop.SetDt(2.0);
    loop.Step(1);
    EXPECT_NEAR(Time::realtimeSinceStartup, 2.3, 1e-12);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, Time::maximumDeltaTime);
    EXPECT_EQ(loop.Advance(1.0), 3);
}

TEST_F(ApplicationLaunches, EveryLaunchHasItsOwnTweens) {
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        app_.Launch();
        apptest::ReachMainMenu(app_);
        Log::ClearErrors();
        GameObject* mover = app_.runtime().CreateObject("mover");
        Tweener::Move(mover->transform(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear);
        FixedStepLoop loop(app_);
        loop.Step(15);
        EXPECT_NEAR(mover->transform()->position().x, 1.0f, 1e-4f);
        loop.Step(15);
        EXPECT_NEAR(mover->transform()->position().x, 2.0f, 1e-4f);
        EXPECT_TRUE(Log::Errors().empty());
        app_.Quit();
    }
}

TEST(FixedStepLoop, FramesForSeconds) {
    struct Case {
        double seconds;
        double dt;
        int64_t frames;
    };
    const std::vector<Case> cases = {
        {1.0, 1.0 / 60, 60},
        {10.0, 1.0 / 60, 600},
        {3600.0, 1.0 / 60, 216000},  // an hour: float frame times must not add a frame
        {1.0, 0.1, 10},
        {3.0, 0.03, 100},            // 0.03 as a float is a hair short; still 100 frames, not 101
        {1.0 / 60, 1.0 / 60, 1},
        {0.5 / 60, 1.0 / 60, 1},     // part of a frame takes a whole frame
        {1.01 / 60 * 60, 1.0 / 60, 61},
        {1.0, 0.3, 4},
        {1.0, 1.0, 3},               // a frame counts as at most a third of a second
        {0, 1.0 / 60, 0},
        {-1, 1.0 / 60, 0},
        {1.0, 0, 0},
        {1e300, 1.0 / 60, std::numeric_limits<int64_t>::max()},  // past the whole-number range
        {1.0, 1e-300, std::numeric_limits<int64_t>::max()},      // a frame of no time as a float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at dt " << c.dt);
        EXPECT_EQ(FixedStepLoop::FramesFor(c.seconds, c.dt), c.frames);
    }
}

}  // namespace
}  // namespace mi
