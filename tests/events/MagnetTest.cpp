// The magnet in the running scene: passes of equal pairs once a second, one run however
// often it is granted, elements being merged out of the player's reach and the held one
// never taken, and the magnet pickup.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/ElementController.h"
#include "board/ObjectMerge.h"
#include "board/TouchSelectable.h"
#include "events/EventScene.h"
#include "events/MagnetElement.h"
#include "events/MagnetTime.h"
#include "platform/analytics/Analytics.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

class Magnet : public EventScene {
protected:
    json SceneOverrides() const override { return {{"events", {{"magnet", {{"duration", 10}}}}}}; }
    void SetUp() override {
        EventScene::SetUp();
        // Only what the test puts on the board.
        generation().isStopGenerate = true;
    }
    MagnetTime& magnet() { return *BonusController::Instance()->magnetUI->GetComponent<MagnetTime>(); }
    std::vector<int> Ranks() {
        std::vector<int> ranks;
        for (const auto& e : board().stackElements) {
            if (e) ranks.push_back(e->currentTypeElement);
        }
        std::sort(ranks.begin(), ranks.end());
        return ranks;
    }
};

TEST_F(Magnet, FourEqualElementsBecomeTwoOfTheNextRankAndThenOneMore) {
    for (int pos : {0, 3, 9, 14}) Place(pos, 0);
    schedule().MagnetAttack();
    ASSERT_TRUE(magnet().IsRunning());
    EXPECT_TRUE(BonusController::Instance()->magnetUI->activeInHierarchy());
    // The first pass a second in: two pairs, a second's flight each.
    StepSeconds(1.5);
    EXPECT_EQ(Ranks(), (std::vector<int>{0, 0, 0, 0}));
    StepSeconds(1);
    EXPECT_EQ(Ranks(), (std::vector<int>{0, 0, 1}));
    StepSeconds(1.1);
    EXPECT_EQ(Ranks(), (std::vector<int>{1, 1}));
    // The second element of a pair keeps the new one; the first one's position is free.
    EXPECT_EQ(ElementAt(3)->currentTypeElement, 1);
    EXPECT_FALSE(board().elementsPositions[0].isLock);
    StepSeconds(2.5);
    EXPECT_EQ(Ranks(), (std::vector<int>{2}));
}

TEST_F(Magnet, UnequalRanksStayAsTheyAre) {
    Place(0, 1);
    Place(1, 3);
    Place(2, 5);
    schedule().MagnetAttack();
    StepSeconds(10);
    EXPECT_EQ(Ranks(), (std::vector<int>{1, 3, 5}));
    EXPECT_FALSE(magnet().IsRunning()) << "a run lasts its duration";
    // The booster still runs, so its chip still shows: granted again, the magnet works again.
    ASSERT_TRUE(BonusController::Instance()->magnetUI->activeSelf());
    schedule().MagnetAttack();
    EXPECT_TRUE(magnet().IsRunning());
}

TEST_F(Magnet, GrantedAgainItGivesTheRunningOneItsTimeBackAndNeverMergesTwice) {
    schedule().MagnetAttack();
    StepSeconds(6);
    EXPECT_LE(magnet().durationTimer, 5);
    schedule().MagnetAttack();
    EXPECT_FLOAT_EQ(magnet().durationTimer, 10);
    // One run: with a second one two pairs would fly at once.
    for (int pos : {0, 1, 2, 3}) Place(pos, 2);
    int flying = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Step(1);
        int now = 0;
        for (const auto& e : board().stackElements) {
            if (e && e->gameObject()->GetComponent<ObjectMerge>()->isMerge) ++now;
        }
        flying = std::max(flying, now);
    }
    EXPECT_EQ(flying, 2) << "one pair at a time";
    EXPECT_EQ(Ranks(), (std::vector<int>{3, 3}));
}

TEST_F(Magnet, AnElementInTheMagnetsGripCannotBePickedUpAndAHeldOneIsNeverTaken) {
    Place(0, 1);
    Place(1, 1);
    Place(4, 2);
    Place(5, 2);
    // The player holds one of the rank-2 pair, frame after frame.
    const Camera* cam = Camera::main();
    const Vec3 at = cam->WorldToScreenPoint({PositionPoint(5).x, PositionPoint(5).y, 0});
    auto hold = [&](int frames, bool down = true) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            Input::SetPointer(down, {at.x, at.y});
            Step(1);
        }
    };
    hold(1);
    ASSERT_TRUE(ElementAt(5)->gameObject()->GetComponent<TouchSelectable>()->isSelected());

    schedule().MagnetAttack();
    hold(66);
    // The rank-1 pair is flying: neither of the two can be picked up.
    EXPECT_TRUE(ElementAt(0)->gameObject()->GetComponent<ObjectMerge>()->isMerge);
    EXPECT_FALSE(ElementAt(0)->gameObject()->GetComponent<TouchSelectable>()->enabled());
    EXPECT_FALSE(ElementAt(1)->gameObject()->GetComponent<TouchSelectable>()->enabled());
    hold(180);
    EXPECT_EQ(Ranks(), (std::vector<int>{2, 2, 2})) << "the held element was left alone";
    hold(1, false);
    Input::BeginFrame();
    StepSeconds(2.5);
    EXPECT_EQ(Ranks(), (std::vector<int>{2, 3}));
}

TEST_F(Magnet, APlayersDropOnAnElementBeingMergedPutsTheDroppedOneBack) {
    Place(0, 1);
    Place(1, 1);
    Place(8, 1);
    schedule().MagnetAttack();
    StepSeconds(1.1);
    ASSERT_TRUE(ElementAt(1)->gameObject()->GetComponent<ObjectMerge>()->isMerge);
    Drag(8, 1);
    EXPECT_EQ(ElementAt(8)->currentTypeElement, 1) << "back on its own position";
    StepSeconds(1.5);
    EXPECT_EQ(Ranks(), (std::vector<int>{1, 2}));
}

TEST_F(Magnet, ThePickupGrantsTheMagnetOnAFinishedViewAndASkippedOneTakesItAway) {
    for (const ShowResult result : {ShowResult::Finished, ShowResult::Skipped}) {
        StartOver();
        schedule().happyObject.erase(schedule().happyObject.begin());  // the magnet pickup only
        schedule().SpawnHappyTimeObject();
        int pos = -1;
        for (int i = 0; i < static_cast<int>(board().elementsPositions.size()); ++i) {
            if (board().elementsPositions[static_cast<size_t>(i)].typeElement == kPickupElement) pos = i;
        }
        ASSERT_GE(pos, 0);
        ASSERT_NE(board().elementsPositions[static_cast<size_t>(pos)].instanceObject->GetComponent<MagnetElement>(),
                  nullptr);
        Step(1);
        NextViews({result});
        TapPosition(pos);
        const bool granted = result == ShowResult::Finished;
        EXPECT_EQ(BonusController::Instance()->isMagnetSpawn, granted);
        EXPECT_EQ(BonusController::Instance()->magnetUI->activeSelf(), granted);
        EXPECT_FALSE(board().elementsPositions[static_cast<size_t>(pos)].isLock);
        EXPECT_EQ(board().elementsPositions[static_cast<size_t>(pos)].typeElement, kNoElement);
        EXPECT_EQ(std::count(Analytics::Events().begin(), Analytics::Events().end(),
                             "[Геймплей] [Оффер] Использован усилитель: Magnet"),
                  granted ? 1 : 0);
    }
}

}  // namespace
}  // namespace mi::test
