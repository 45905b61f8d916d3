// Purchases in the upgrade shop: one table of the edge cases (money exactly the price, one
// step below it, the last level, at the top), then the tutorial's free spawn rank and what
// upgrades 3 and 4 buy.

#include <gtest/gtest.h>

#include <string>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "numbers/LargeNumber.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Runtime.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

class Purchases : public BoardScene {
protected:
    // The price table and top levels these cases were written against (the shipped data is
    // tuned with scripts/balance and moves).
    json SceneOverrides() const override {
        return {{"balance", {{"busterStartPrice", {30, 100, 200, 200, 200}}, {"busterCoaf", {1.35, 1.8, 3, 1.7, 1.7}}}},
                {"bonusController", {{"maxBonusLevels", {150, 50, 20, 7, 50}}}}};
    }
    BonusController& bonus() { return *BonusController::Instance(); }
    void SetUp() override {
        BoardScene::SetUp();
        for (int i = 0; i < 5; ++i) {
            bonus().bonusPriceTexts.push_back(Runtime::Current()->CreateObject("price")->AddComponent<TextLabel>());
            bonus().bonusLevelTexts.push_back(Runtime::Current()->CreateObject("level")->AddComponent<TextLabel>());
            bonus().bonusEffects.push_back(Runtime::Current()->CreateObject("fx")->AddComponent<ParticleEffect>());
        }
    }
    // Sets upgrade `id` to `level` with its price, as a save of that level would.
    void At(int id, int level) {
        bonus().bonusLevels[static_cast<size_t>(id)] = level;
        bonus().bonusPrices[static_cast<size_t>(id)] = bonus().Price(id);
        bonus().UpdateElements();
    }
    void Buy(int id) {
        using Op = void (BonusController::*)(int32_t);
        const Op ops[] = {&BonusController::BonusTimeSpawn, &BonusController::BonusReputation,
                          &BonusController::BonusRang, &BonusController::BonusMaxOpenElement,
                          &BonusController::BonusSurprise};
        (bonus().*ops[id])(id);
    }
    // The price the formula gives for the current level, against the one kept.
    void ExpectPriceInvariant(const std::string& when) {
        for (int i = 0; i < 5; ++i) {
            const EndlessFloat want = bonus().Price(i);
            EXPECT_EQ(bonus().bonusPrices[static_cast<size_t>(i)].log, want.log) << when << ", upgrade " << i;
            EXPECT_FLOAT_EQ(bonus().bonusPrices[static_cast<size_t>(i)].value, want.value) << when << ", upgrade " << i;
        }
    }
};

TEST_F(Purchases, EdgeCasesOfMoneyAndLevel) {
    struct Case {
        const char* what;
        int id;
        int level;         // before the tap
        float moneyShare;  // the money as a share of the price
        bool bought;
        const char* report;  // the analytics text, when bought
        const char* levelText;
        bool maxText;  // the price label shows MAX
    };
    const Case cases[] = {
        {"spawn time, money exactly the price", 0, 0, 1.0f, true,
         "[Геймплей] [УИ] Прокачка: Время спавна - получен уровень 1", "LVL1", false},
        {"spawn time, money one step below the price", 0, 0, 0.9999f, false, nullptr, "LVL0", false},
        {"spawn time at level 2 with plenty", 0, 2, 10.0f, true,
         "[Геймплей] [УИ] Прокачка: Время спавна - получен уровень 3", "LVL3", false},
        {"popularity at max - 1 reaches the top", 1, 49, 1.0f, true,
         "[Геймплей] [УИ] Прокачка: Мультипликатор популярности - получен уровень 50", "LVLMAX", true},
        {"popularity at the top is refused with any money", 1, 50, 1000.0f, false, nullptr, "LVLMAX", true},
        {"spawn rank", 2, 2, 1.0f, true, "[Геймплей] [УИ] Прокачка: Уровень спавна - получен уровень 3", "LVL3",
         false},
        {"gift probability", 3, 0, 1.0f, true,
         "[Геймплей] [УИ] Прокачка: Вероятность подарка - получен уровень 1", "LVL1", false},
        {"gift probability at max - 1", 3, 6, 1.0f, true,
         "[Геймплей] [УИ] Прокачка: Вероятность подарка - получен уровень 7", "LVLMAX", true},
        {"top-rank spawn time", 4, 0, 1.0f, true,
         "[Геймплей] [УИ] Прокачка: Время спавна макс уровня - получен уровень 1", "LVL1", false},
    };
    ExpectPriceInvariant("after start");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.id, c.level);
        const EndlessFloat price = bonus().bonusPrices[static_cast<size_t>(c.id)];
        wallet().moneyScores = price * c.moneyShare;
        const EndlessFloat before = wallet().moneyScores;
        const size_t events = Analytics::Events().size();
        const float index = wallet().multiplicateIndex;

        Buy(c.id);
        Step(1);

        const int level = c.level + (c.bought ? 1 : 0);
        EXPECT_EQ(bonus().Level(c.id), level);
        EXPECT_EQ(bonus().bonusLevelTexts[static_cast<size_t>(c.id)]->text(), c.levelText);
        EXPECT_EQ(bonus().bonusPriceTexts[static_cast<size_t>(c.id)]->text() == "MAX", c.maxText);
        ExpectPriceInvariant("after the tap");
        if (c.bought) {
            // What was left after paying exactly the price, or the rest.
            const EndlessFloat left = before + (-price);
            EXPECT_EQ(LargeNumber::ToString(wallet().moneyScores), LargeNumber::ToString(left));
            ASSERT_EQ(Analytics::Events().size(), events + 1);
            EXPECT_EQ(Analytics::Events().back(), c.report);
            EXPECT_TRUE(bonus().bonusEffects[static_cast<size_t>(c.id)]->isPlaying());
            EXPECT_EQ(SavedFile().at("bonusLevel" + std::to_string(c.id)), level);
        } else {
            EXPECT_EQ(wallet().moneyScores.value, before.value);
            EXPECT_EQ(Analytics::Events().size(), events);
        }
        if (c.id == 1 && c.bought) {
            EXPECT_FLOAT_EQ(wallet().multiplicateIndex, index + (c.level + 1) / 5.0f);
        }
    }
    EXPECT_EQ(CountErrorsContaining("BonusController"), 0);
}

TEST_F(Purchases, MoneyExactlyThePriceLeavesNothing) {
    wallet().moneyScores = bonus().bonusPrices[0];
    bonus().BonusTimeSpawn(0);
    EXPECT_EQ(wallet().moneyScores.value, 0);
    // The period is 19 s from the next refill on, and a restart keeps it.
    EXPECT_DOUBLE_EQ(generation().especialTimerMax, 19.0);
    Restart();
    EXPECT_DOUBLE_EQ(generation().especialTimerMax, 19.0);
    EXPECT_EQ(bonus().Level(0), 1);
}

TEST_F(Purchases, TheFirstPopularityPurchaseRaisesTheMultiplier) {
    wallet().moneyScores = EndlessFloat(1e9f);
    bonus().BonusReputation(1);
    EXPECT_FLOAT_EQ(wallet().multiplicateIndex, 1.2f);
    bonus().BonusReputation(1);
    EXPECT_FLOAT_EQ(wallet().multiplicateIndex, 1.6f);
}

TEST_F(Purchases, RaisingTheSpawnRankLiftsTheLowerElementsOnTheBoard) {
    Place(0, 0);
    Place(1, 1);
    Place(2, 5);
    wallet().moneyScores = EndlessFloat(1e9f);
    bonus().BonusRang(2);
    Step(1);
    EXPECT_EQ(board().CurrentElementsRang(), 1);
    EXPECT_TRUE(bonus().isWasFirstUp);
    EXPECT_EQ(ElementAt(0)->currentTypeElement, 1);
    EXPECT_EQ(ElementAt(1)->currentTypeElement, 1);
    EXPECT_EQ(ElementAt(2)->currentTypeElement, 5);
}

// The gift period: the scene's period (50 s) less 5 s a level, down to the 15 s floor; the
// countdown then running loses the 5 s too.
TEST_F(Purchases, GiftProbabilityShortensTheGiftPeriodDownToItsFloor) {
    wallet().moneyScores = EndlessFloat(1e12f);
    const float scenePeriod = schedule().sceneMaxTimerSurprise;
    schedule().timerSurprise = 30;
    bonus().BonusMaxOpenElement(3);
    EXPECT_FLOAT_EQ(schedule().maxTimerSurprise, scenePeriod - 5);
    EXPECT_FLOAT_EQ(schedule().timerSurprise, 25);
    for (int i = 0; i < 20; ++i) bonus().BonusMaxOpenElement(3);
    EXPECT_EQ(bonus().Level(3), static_cast<int>((scenePeriod - 15) / 5));
    EXPECT_FLOAT_EQ(schedule().maxTimerSurprise, 15);
    EXPECT_GE(schedule().timerSurprise, 0);
    // Past the floor no level is sold.
    EXPECT_EQ(schedule().SurprisePeriod(12), 15);
    Restart();
    EXPECT_FLOAT_EQ(schedule().maxTimerSurprise, 15);
}

TEST_F(Purchases, TopRankSpawnTimeSendsTheBoughtShareOfElementsOneRankUp) {
    const int32_t top = board().maxElementsRang;
    EXPECT_EQ(bonus().RankForNextElement(3, top), 3);  // level 0: never, and no roll
    At(4, 50);
    int up = 0;
    for (int i = 0; i < 2000; ++i) up += bonus().RankForNextElement(3, top) == 4 ? 1 : 0;
    // Half of them: far outside a 2000-roll binomial's spread would be a fault.
    EXPECT_GT(up, 850);
    EXPECT_LT(up, 1150);
    EXPECT_EQ(bonus().RankForNextElement(top - 1, top), top - 1);  // never past the top rank
}

class TutorialPurchases : public Purchases {
protected:
    json InitialSave() const override { return {{"isTutorial", true}}; }
    // The tutorial at the step that waits for the spawn rank (the shop was just opened).
    void AtThePurchaseStep() {
        tutorial().tutorialStep = 14;
        bonus().UpdateElements();
    }
};

TEST_F(TutorialPurchases, TheSpawnRankTheTutorialWaitsForIsFreeWhateverTheMoney) {
    for (const float money : {0.0f, 500.0f}) {
        SCOPED_TRACE(money);
        StartOver();
        wallet().moneyScores = EndlessFloat(money);
        AtThePurchaseStep();
        EXPECT_TRUE(bonus().spawnRankFreeMark->activeSelf());
        EXPECT_FALSE(bonus().spawnRankPriceMark->activeSelf());
        bonus().BonusRang(2);
        EXPECT_EQ(bonus().Level(2), 1);
        EXPECT_EQ(LargeNumber::ToString(wallet().moneyScores), LargeNumber::ToString(EndlessFloat(money)))
            << "nothing is taken for it";
        EXPECT_EQ(tutorial().tutorialStep, 15);
        EXPECT_FALSE(bonus().spawnRankFreeMark->activeSelf());
        EXPECT_TRUE(bonus().spawnRankPriceMark->activeSelf());
        // The next one costs its price, and the tutorial stays where it is.
        wallet().moneyScores = EndlessFloat();
        bonus().BonusRang(2);
        EXPECT_EQ(bonus().Level(2), 1);
        EXPECT_EQ(tutorial().tutorialStep, 15);
    }
    // Nothing of the shop is saved while the tutorial runs.
    Step(1);
    EXPECT_FALSE(SavedFile().contains("bonusLevel2"));
}

TEST_F(TutorialPurchases, ASpawnRankBoughtBeforeThePurchaseStepCostsItsPriceAndMovesNothing) {
    const int step = tutorial().tutorialStep;
    wallet().moneyScores = EndlessFloat(500.0f);
    ASSERT_EQ(LargeNumber::ToString(bonus().bonusPrices[2]), "200");
    bonus().BonusRang(2);
    EXPECT_EQ(bonus().Level(2), 1);
    EXPECT_EQ(LargeNumber::ToString(wallet().moneyScores), "300");
    EXPECT_EQ(tutorial().tutorialStep, step);
}

class DamagedSavedLevels : public Purchases {
protected:
    json InitialSave() const override { return {{"isTutorial", false}, {"bonusLevel0", 248}, {"bonusLevel4", 51}}; }
};

// Level 248 of the spawn time made the period negative and placed an element every frame.
TEST_F(DamagedSavedLevels, ALevelAboveItsMaximumIsClampedAndLogged) {
    EXPECT_EQ(CountErrorsContaining("saved level 248 of upgrade 0 is outside 0 to 150; using 150"), 1);
    EXPECT_EQ(CountErrorsContaining("saved level 51 of upgrade 4"), 1);
    EXPECT_EQ(bonus().Level(0), 150);
    EXPECT_EQ(bonus().Level(4), 50);
    EXPECT_GT(generation().especialTimerMax, 4.0);
    StepSeconds(2);
    EXPECT_TRUE(board().stackElements.empty());
}

}  // namespace
}  // namespace mi::test
