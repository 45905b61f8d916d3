// The gift box in the running scene: its life and bar, the tap that opens its two windows,
// the claim through a rewarded advertisement (finished, skipped, not ready), the way out,
// the tutorial's free gift and the rank a gift holds.

#include <gtest/gtest.h>

#include <string>

#include "board/ElementController.h"
#include "board/QaCheats.h"
#include "events/EventScene.h"
#include "events/SpecialElement.h"
#include "platform/engine/Log.h"
#include "platform/store/StoreTestSupport.h"
#include "progress/CollectionController.h"
#include "ui/GameUI.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

class Gift : public EventScene {
protected:

    GameUI& ui() { return *GameUI::Instance(); }
    // A gift of `kind` on the board, started.
    SpecialElement* PlaceGift(int kind = 0) {
        GameObject* obj = schedule().SpecialGenerate(kind);
        EXPECT_NE(obj, nullptr);
        if (obj == nullptr) return nullptr;
        Step(1);
        return obj->GetComponent<SpecialElement>();
    }
    const ElementProperty& At(int pos) { return board().elementsPositions[static_cast<size_t>(pos)]; }
    // The tap on the gift and the gift window's button: the contents window shows.
    void OpenContents(const SpecialElement& gift) {
        TapPosition(gift.placeNumber);
        ASSERT_TRUE(Shown(ui().surpriseWindow));
        Press("GameUI.CloseSurpriseWindow");
        ASSERT_TRUE(Shown(ui().takeSurpriseWindow));
    }
    size_t Elements() { return board().stackElements.size(); }
};

TEST_F(Gift, ATapOpensTheGiftWindowAndTheGiftLeavesTheBoardWithItsPositionStillTaken) {
    SpecialElement* gift = PlaceGift();
    ASSERT_NE(gift, nullptr);
    const int pos = gift->placeNumber;
    EXPECT_TRUE(Shown(ui().specialElementPanel)) << "the life bar shows while the gift is on the board";
    Ref<GameObject> obj(gift->gameObject());

    TapPosition(pos);
    EXPECT_TRUE(Shown(ui().surpriseWindow));
    EXPECT_TRUE(Shown(ui().blackBackground));
    EXPECT_TRUE(Shown(ui().surpriseWindowAdvertisingText));
    EXPECT_FALSE(Shown(ui().takeSurpriseWindow));
    EXPECT_EQ(ui().supriceIcon->sprite().key, "gift");
    EXPECT_FALSE(obj->activeSelf()) << "the gift is off the board";
    EXPECT_FALSE(Shown(ui().specialElementPanel));
    EXPECT_TRUE(At(pos).isLock);

    // Its life stands still while its windows show.
    const float life = gift->liveTime;
    StepSeconds(20);
    EXPECT_TRUE(obj);
    EXPECT_EQ(gift->liveTime, life);

    Press("GameUI.CloseSurpriseWindow");
    EXPECT_FALSE(Shown(ui().surpriseWindow));
    EXPECT_TRUE(Shown(ui().takeSurpriseWindow));
    EXPECT_GE(gift->count, SpecialElement::kMinCount);
    EXPECT_LE(gift->count, SpecialElement::kMaxCount);
    EXPECT_EQ(ui().mainTitleTakeSurprise->text(), "Coin x" + std::to_string(gift->count));
    EXPECT_EQ(ui().mainIconTakeSurprise->sprite().key, "element:0");
}

TEST_F(Gift, AFinishedViewDeliversTheElementsOneEveryFifthOfASecondAndPaysOnePercent) {
    ASSERT_EQ(qa::SetMoney(board(), EndlessFloat::Raw(4.2f, 6)), "");
    SpecialElement* gift = PlaceGift();
    // Fewer than the 16 at which a drop waits for a merge; the claimed gift is gone after.
    const int count = gift->count = 12;
    const int pos = gift->placeNumber;
    Ref<GameObject> obj(gift->gameObject());
    OpenContents(*gift);
    const EndlessFloat held = wallet().moneyScores;
    // No money tick between the claim and the look at the money.
    wallet().currentMoneyTimer = 1000;

    NextViews({ShowResult::Finished});
    Press("GameUI.ActivateSurprise");
    EXPECT_EQ(ads->views(), 1);
    const EndlessFloat expected = held + held * 0.01f;
    EXPECT_EQ(wallet().moneyScores.value, expected.value);
    EXPECT_EQ(wallet().moneyScores.log, expected.log);
    EXPECT_FALSE(Shown(ui().takeSurpriseWindow));
    EXPECT_FALSE(Shown(ui().blackBackground));
    EXPECT_FALSE(obj) << "the claimed gift is gone";
    EXPECT_FALSE(generation().isStopGenerate) << "normal generation goes on beside the drop";
    EXPECT_EQ(Elements(), 1u) << "the first element at once";
    // Then one every fifth of a second, 12 frames; a step whose one random try hits a taken
    // position keeps its element queued for the next step, which may then place two.
    size_t last = Elements();
    // Frames since the claim: the press has run one already.
    for (int frame = 2; generation().isSurpriseGenerate; ++frame) {
        ASSERT_LE(frame, 12 * count) << "the drop never ends";
        Step(1);
        const size_t now = Elements();
        if (frame % 12 != 0) {
            EXPECT_EQ(now, last) << "frame " << frame;
        } else {
            EXPECT_LE(now - last, 2u) << "frame " << frame;
        }
        last = now;
    }
    EXPECT_GE(Elements(), static_cast<size_t>(count) - 3);
    EXPECT_LE(Elements(), static_cast<size_t>(count));
    for (const auto& e : board().stackElements) EXPECT_EQ(e->currentTypeElement, 0);
    // Its own position was given back, and may have taken one of them.
    EXPECT_TRUE(!At(pos).isLock || At(pos).typeElement == 0);
}

TEST_F(Gift, AClaimWritesNoDebugLineToTheLog) {
    SpecialElement* gift = PlaceGift();
    OpenContents(*gift);
    TempFolder dir;
    Log::SetFile(dir.File("log.txt"));
    NextViews({ShowResult::Finished});
    Press("GameUI.ActivateSurprise");
    Log::SetFile("");
    EXPECT_EQ(ads->views(), 1);
    EXPECT_EQ(ReadBytes(dir.File("log.txt")).find("Prevvv"), std::string::npos) << ReadBytes(dir.File("log.txt"));
}

TEST_F(Gift, ASkippedViewShowsTheContentsAgainAndAnElementLandedMeanwhileKeepsItsPosition) {
    SpecialElement* gift = PlaceGift();
    const int pos = gift->placeNumber;
    OpenContents(*gift);
    const EndlessFloat money = wallet().moneyScores;

    NextViews({ShowResult::Skipped});
    Press("GameUI.ActivateSurprise");
    EXPECT_TRUE(Shown(ui().takeSurpriseWindow));
    EXPECT_TRUE(Shown(ui().blackBackground));
    EXPECT_EQ(Elements(), 0u);
    EXPECT_EQ(wallet().moneyScores.value, money.value);
    EXPECT_FALSE(At(pos).isLock) << "the position is given back at the first try";

    // An element takes the free position; the next, finished try must leave it alone.
    Place(pos, 3);
    NextViews({ShowResult::Finished});
    Press("GameUI.ActivateSurprise");
    EXPECT_TRUE(At(pos).isLock);
    EXPECT_EQ(At(pos).typeElement, 3);
    EXPECT_FALSE(Shown(ui().takeSurpriseWindow));
    EXPECT_EQ(Elements(), 2u);
}

TEST_F(Gift, WithNoAdvertisementReadyTheClaimOnlyGivesThePositionBack) {
    SpecialElement* gift = PlaceGift();
    const int pos = gift->placeNumber;
    OpenContents(*gift);
    NextViews({ShowResult::Finished}, false);
    Press("GameUI.ActivateSurprise");
    EXPECT_EQ(ads->views(), 0);
    EXPECT_TRUE(Shown(ui().takeSurpriseWindow));
    EXPECT_FALSE(At(pos).isLock);
    EXPECT_EQ(Elements(), 0u);

    // Ready later: the claim works from the window still open.
    NextViews({ShowResult::Finished});
    Press("GameUI.ActivateSurprise");
    EXPECT_EQ(Elements(), 1u);
}

TEST_F(Gift, LeavingTheContentsWindowGivesTheGiftUp) {
    SpecialElement* gift = PlaceGift();
    const int pos = gift->placeNumber;
    Ref<GameObject> obj(gift->gameObject());
    OpenContents(*gift);
    Press("GameUI.CloseTakeSurpriseWindow");
    EXPECT_FALSE(Shown(ui().takeSurpriseWindow));
    EXPECT_FALSE(Shown(ui().blackBackground));
    Step(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(At(pos).isLock) << "no position stays taken by a gift nobody sees";
    EXPECT_EQ(Elements(), 0u);
}

TEST_F(Gift, AGiftLeftAloneIsGoneAfterTenSecondsWithItsBarRunningDown) {
    SpecialElement* gift = PlaceGift();
    const int pos = gift->placeNumber;
    Ref<GameObject> obj(gift->gameObject());
    StepSeconds(5);
    EXPECT_NEAR(ui().barSpecialElement->fillAmount(), 0.5f, 0.01f);
    StepSeconds(4.9);
    EXPECT_TRUE(obj);
    EXPECT_TRUE(At(pos).isLock);
    StepSeconds(0.2);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(At(pos).isLock);
    EXPECT_FALSE(Shown(ui().specialElementPanel));
}

// The bar shows the gift that came last: the older one's life running out leaves it on,
// with the newer one's life, and only the newer one leaving switches it off.
TEST_F(Gift, WithTwoGiftsTheBarFollowsTheNewerOneUntilItGoes) {
    Ref<GameObject> older(PlaceGift()->gameObject());
    StepSeconds(4);
    SpecialElement* newer = PlaceGift();
    Ref<GameObject> newerObj(newer->gameObject());
    StepSeconds(6.1);
    ASSERT_FALSE(older);
    ASSERT_TRUE(newerObj);
    EXPECT_TRUE(Shown(ui().specialElementPanel));
    EXPECT_NEAR(ui().barSpecialElement->fillAmount(), newer->liveTime / 10, 0.01f);
    StepSeconds(4.1);
    EXPECT_FALSE(newerObj);
    EXPECT_FALSE(Shown(ui().specialElementPanel));
}

TEST_F(Gift, TheTappedGiftsRankAndCountAreWhatTheWindowShowsAndTheDropBrings) {
    // Ranks 0 to 5 discovered: 5 is the highest.
    CollectionController& collection = *CollectionController::Instance();
    for (int rank = 0; rank <= 5; ++rank) collection.mainElements[static_cast<size_t>(rank)].isOpen = true;
    SpecialElement* special = PlaceGift(1);
    SpecialElement* plain = PlaceGift(0);
    ASSERT_EQ(special->elementRank, 5);
    ASSERT_EQ(plain->elementRank, 0);
    // The plain gift came last; the special one is tapped.
    OpenContents(*special);
    const int count = special->count;
    EXPECT_EQ(ui().mainTitleTakeSurprise->text(), "Diamond Ring x" + std::to_string(count));
    EXPECT_EQ(ui().mainIconTakeSurprise->sprite().key, "element:5");
    NextViews({ShowResult::Finished});
    Press("GameUI.ActivateSurprise");
    EXPECT_EQ(generation().randomRang, 5);
    EXPECT_EQ(generation().surpriseElementsCount, count - 1);
}

TEST_F(Gift, AGiftOfTheSpawnRankFollowsTheSpawnRankUpgrade) {
    board().SetCurrentElementsRang(2);
    EXPECT_EQ(PlaceGift(0)->elementRank, 2);
}

class TutorialGift : public EventScene {
protected:
    json InitialSave() const override { return json::object(); }
};

TEST_F(TutorialGift, NeverExpiresAndIsTakenWithoutAnAdvertisement) {
    ASSERT_TRUE(board().flags.isTutorial);
    GameObject* obj = schedule().PlaceTutorialGift();
    ASSERT_NE(obj, nullptr);
    auto* gift = obj->GetComponent<SpecialElement>();
    StepSeconds(30);
    ASSERT_TRUE(Ref<GameObject>(obj));
    gift->ActivateTutorialFinger();
    EXPECT_TRUE(Shown(gift->tutorialFinger));

    GameUI& ui = *GameUI::Instance();
    TapPosition(gift->placeNumber);
    EXPECT_TRUE(Shown(ui.surpriseWindow));
    EXPECT_FALSE(Shown(ui.surpriseWindowAdvertisingText)) << "the tutorial's gift is free";
    Press("GameUI.CloseSurpriseWindow");
    NextViews({}, false);
    const size_t before = board().stackElements.size();
    Press("GameUI.ActivateSurprise");
    EXPECT_EQ(ads->views(), 0);
    EXPECT_FALSE(Shown(ui.takeSurpriseWindow));
    EXPECT_EQ(board().stackElements.size(), before + 1) << "the drop has begun";
}

}  // namespace
}  // namespace mi::test
