// What a frame showed the player is in the save once that frame has run: a kill (a crash,
// no quit) right after it finds it again. Between two money ticks a gift's elements, a
// purchase and a discovery behind another rank's window were lost.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "progress/CollectionController.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

class KeptProgress : public BoardScene {
protected:
    json InitialSave() const override { return save; }
    json save = {{"isTutorial", false}, {"isNotFirstBossFight", true}};

    BonusController& bonus() { return *BonusController::Instance(); }
    CollectionController& collection() { return *CollectionController::Instance(); }
    int Gifts() {
        int n = 0;
        for (const ElementProperty& p : board().elementsPositions) n += p.isLock && p.typeElement == kNoElement;
        return n;
    }
};

TEST_F(KeptProgress, AChangeSurvivesAKillRightAfterItsFrame) {
    struct Case {
        const char* what;
        std::function<void()> change;  // then one frame runs, then the kill
        std::function<void()> check;   // on the launch after the kill
    };
    size_t landed = 0;
    float popularity = 0;
    EndlessFloat left;
    const Case cases[] = {
        {"a gift's elements as they land, and the rest of the drop after the kill",
         [&] {
             generation().countGenerate = 12;
             generation().SpecialGenerate1(0);
             StepSeconds(1);
             landed = board().stackElements.size();
         },
         [&] {
             EXPECT_GE(landed, 5u);
             EXPECT_EQ(board().stackElements.size(), landed);
             StepSeconds(3);
             EXPECT_EQ(board().stackElements.size(), 12u) << "the drop was paid for";
             EXPECT_FALSE(generation().isStopGenerate);
         }},
        {"every upgrade bought, the spawn rank three times",
         [&] {
             wallet().moneyScores = EndlessFloat::Raw(1, 12);
             bonus().BonusTimeSpawn(BonusController::kSpawnTimeUpgrade);
             bonus().BonusMaxOpenElement(BonusController::kGiftUpgrade);
             bonus().BonusSurprise(BonusController::kTopRankSpawnUpgrade);
             bonus().BonusReputation(BonusController::kReputationUpgrade);
             bonus().BonusReputation(BonusController::kReputationUpgrade);
             for (int i = 0; i < 3; ++i) bonus().BonusRang(BonusController::kSpawnRankUpgrade);
             popularity = wallet().multiplicateIndex;
             left = wallet().moneyScores;
         },
         [&] {
             EXPECT_EQ(bonus().bonusLevels, (std::vector<int32_t>{1, 2, 3, 1, 1}));
             EXPECT_EQ(board().CurrentElementsRang(), 3);
             EXPECT_FLOAT_EQ(wallet().multiplicateIndex, popularity);
             EXPECT_FLOAT_EQ(schedule().maxTimerSurprise, schedule().SurprisePeriod(1));
             // Spent, and kept spent: the first frame's tick paid nothing, the board is empty.
             EXPECT_EQ(wallet().moneyScores.log, left.log);
             EXPECT_FLOAT_EQ(wallet().moneyScores.value, left.value);
         }},
        {"a rank the magnet made while the window of another shows",
         [&] {
             Place(0, 0);
             Place(1, 0);
             Place(2, 1);
             Place(3, 1);
             // The magnet merges the two coins first (rank 1, announced after its start
             // effect), then the pair of rank 1 behind that window, which stays open.
             bonus().ResultMagnet();
             StepSeconds(4);
             ASSERT_TRUE(collection().IsNewElementWindowShown());
             ASSERT_TRUE(collection().IsOpen(1));
             ASSERT_FALSE(collection().IsOpen(2));
             bool made = false;
             for (const auto& e : board().stackElements) made = made || (e && e->currentTypeElement == 2);
             ASSERT_TRUE(made);
         },
         [&] {
             EXPECT_TRUE(collection().IsOpen(1));
             EXPECT_TRUE(collection().IsOpen(2));
         }},
        {"a gift box placed", [&] { ASSERT_NE(schedule().SpecialGenerate(0), nullptr); },
         [&] { EXPECT_EQ(Gifts(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        c.change();
        Step(1);
        Crash();
        c.check();
    }
}

// Both keys hold the spawn rank; an older save could hold a purchase in the level and the
// rank one behind, and the load took the rank. A level bought is never taken back.
TEST_F(KeptProgress, TheLoadKeepsTheHigherOfTheSpawnLevelAndTheSpawnRank) {
    const int cases[][3] = {{3, 2, 3}, {3, 4, 4}, {2, 2, 2}, {0, 5, 5}};  // bonusLevel2, rank, loaded
    for (const auto& [level, rank, loaded] : cases) {
        SCOPED_TRACE(std::to_string(level) + " and " + std::to_string(rank));
        save = {{"isTutorial", false}, {"bonusLevel2", level}, {"currentElementsRang", rank}};
        StartOver();
        EXPECT_EQ(board().CurrentElementsRang(), loaded);
        EXPECT_EQ(bonus().Level(BonusController::kSpawnRankUpgrade), loaded);
        const EndlessFloat price = bonus().Price(BonusController::kSpawnRankUpgrade);
        EXPECT_EQ(bonus().bonusPrices[BonusController::kSpawnRankUpgrade].log, price.log);
        EXPECT_FLOAT_EQ(bonus().bonusPrices[BonusController::kSpawnRankUpgrade].value, price.value);
    }
}

}  // namespace
}  // namespace mi::test
