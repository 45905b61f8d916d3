// The player's figures for the profile: counted where play happens, kept over a restart,
// and the money earned never lowered by spending.

#include <gtest/gtest.h>

#include <memory>

#include "board/BoardScene.h"
#include "data/localization/ShippedTexts.h"
#include "numbers/LargeNumber.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ScriptedAdProvider.h"
#include "progress/CollectionController.h"
#include "progress/PlayerStats.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

class Profile : public BoardScene {
protected:
    const PlayerStatistics& stats() { return PlayerStats::Instance()->statistics(); }
};

TEST_F(Profile, MergesRanksTicksMoneyAndBoostersAreCountedAndKept) {
    EXPECT_EQ(stats().merges, 0);
    EXPECT_EQ(stats().highestRank, -1);
    Place(0, 2);
    Place(1, 2);
    Drag(0, 1);
    EXPECT_EQ(stats().merges, 1);
    EXPECT_EQ(stats().highestRank, 3);

    // One tick pays rank 3's income; a purchase spends but earns nothing.
    const int64_t ticks = stats().ticksPaid;
    StepSeconds(5);
    EXPECT_EQ(stats().ticksPaid, ticks + 1);
    const std::string earned = LargeNumber::ToString(stats().moneyEarned);
    const EndlessFloat earnedBeforeRestart = stats().moneyEarned;
    EXPECT_EQ(earned, LargeNumber::ToString(wallet().moneyScores));
    wallet().moneyScores = EndlessFloat(1e6f);
    BonusController::Instance()->BonusTimeSpawn(0);
    EXPECT_EQ(LargeNumber::ToString(stats().moneyEarned), earned);

    auto ads = std::make_unique<ScriptedAdProvider>();
    ads->SetReady(true);
    ads->SetNext({ShowResult::Skipped, ShowResult::Finished});
    AdService::SetProvider(std::move(ads));
    BonusController::Instance()->ActivateMoneyBonus();
    EXPECT_EQ(stats().boostersUsed, 0);
    BonusController::Instance()->ActivateMoneyBonus();
    EXPECT_EQ(stats().boostersUsed, 1);
    AdService::SetProvider(nullptr);

    StepSeconds(3);
    const double played = stats().timePlayed;
    EXPECT_GT(played, 8);
    Restart();
    EXPECT_EQ(stats().merges, 1);
    EXPECT_EQ(stats().highestRank, 3);
    // The relaunch's first tick, in its first frame, pays the loaded board once more (doubled:
    // the double-money booster watched above still runs).
    EXPECT_EQ(stats().ticksPaid, ticks + 2);
    EXPECT_EQ(stats().boostersUsed, 1);
    ASSERT_TRUE(wallet().isMoneyBonus);
    EXPECT_EQ(LargeNumber::ToString(stats().moneyEarned),
              LargeNumber::ToString(earnedBeforeRestart + wallet().currentMoneyAddValue * 2.0f));
    EXPECT_NEAR(stats().timePlayed, played, 0.05);
}

// Each launch connects its own scene: what is played after a relaunch reaches the new
// scene's profile and collection as the first launch's play did.
TEST_F(Profile, PlayAfterARelaunchIsCountedToo) {
    Restart();
    Place(0, 4);
    Place(1, 4);
    Drag(0, 1);
    EXPECT_EQ(stats().merges, 1);
    EXPECT_EQ(stats().highestRank, 5);
    EXPECT_TRUE(CollectionController::Instance()->IsKept(5)) << "the merged rank was not discovered";

    auto ads = std::make_unique<ScriptedAdProvider>();
    ads->SetReady(true);
    ads->SetNext({ShowResult::Finished});
    AdService::SetProvider(std::move(ads));
    BonusController::Instance()->ActivateMoneyBonus();
    AdService::SetProvider(nullptr);
    EXPECT_EQ(stats().boostersUsed, 1);
}

// Saved every 10 s, not every frame: a crash loses at most that much play time.
TEST_F(Profile, TheTimePlayedReachesTheSaveEveryTenSeconds) {
    StepSeconds(9.5);
    EXPECT_FALSE(SavedFile().contains("statTimePlayed"));
    StepSeconds(1);
    EXPECT_NEAR(SavedFile().at("statTimePlayed").get<double>(), 10, 0.05);
    StepSeconds(5);
    Crash();
    EXPECT_NEAR(stats().timePlayed, 10, 0.05);
}

class TutorialProfile : public Profile {
protected:
    nlohmann::json InitialSave() const override { return {{"isTutorial", true}}; }
};

TEST_F(TutorialProfile, NothingIsKeptWhileTheTutorialRuns) {
    Place(0, 1);
    Place(1, 1);
    Drag(0, 1);
    EXPECT_EQ(stats().merges, 1);
    StepSeconds(11);
    EXPECT_FALSE(SavedFile().contains("statMerges"));
    EXPECT_FALSE(SavedFile().contains("statTimePlayed"));
}

// Not even the quit's teardown keeps them (it used to, once the controller was gone), so
// tutorials left half-way do not add up; the skip saves the figures with the money.
TEST_F(TutorialProfile, AbandonedTutorialsLeaveNoFiguresAndTheSkipSavesThem) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(stats().merges, 0);
        EXPECT_LT(stats().timePlayed, 0.05);
        Place(0, 1);
        Place(1, 1);
        Drag(0, 1);
        StepSeconds(2);
        Restart();
        ASSERT_TRUE(board().flags.isTutorial);
        for (const char* key : {"statMerges", "statTimePlayed", "statHighestRank", "statMoneyEarned"}) {
            EXPECT_FALSE(SavedFile().contains(key)) << key;
        }
    }
    Place(0, 1);
    Place(1, 1);
    Drag(0, 1);
    StepSeconds(2);
    game().SkipTutorial();
    Step(1);
    const nlohmann::json saved = SavedFile();
    ASSERT_TRUE(saved.contains("moneyScores"));
    EXPECT_EQ(saved.value("statMerges", 0), 1);
    EXPECT_EQ(saved.value("statHighestRank", -1), 2);
    EXPECT_NEAR(saved.value("statTimePlayed", 0.0), stats().timePlayed, 0.05);
}

TEST(PlayTimeText, HoursMinutesOrSecondsInThePlayersLanguage) {
    struct Case {
        double seconds;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {0, "0 s", "0 с"},
        {35.9, "35 s", "35 с"},
        {252, "4 min 12 s", "4 мин 12 с"},
        {7500, "2 h 05 min", "2 ч 05 мин"},
        {-3, "0 s", "0 с"},
        {360000, "100 h 00 min", "100 ч 00 мин"},
    };
    ShippedTexts texts;
    for (const Case& c : cases) EXPECT_EQ(PlayerStats::PlayTimeText(c.seconds), c.english) << c.seconds;
    texts.Use(Languages::RU);
    for (const Case& c : cases) EXPECT_EQ(PlayerStats::PlayTimeText(c.seconds), c.russian) << c.seconds;
}

}  // namespace
}  // namespace mi::test
