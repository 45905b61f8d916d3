// Picking an element up, highlighting, and what each drop does.

#include <gtest/gtest.h>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "board/ObjectMerge.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Audio.h"
#include "platform/render/Camera.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

// These tests lay elements out by hand, pick one up and drop it, through the drag helpers or
// pointer input fed frame by frame, and look at what the drop left behind. A drop has to keep
// three things in agreement: the records in elementsPositions, the element objects with their
// placeNumber and transform, and the stackElements list. The helpers read the records, the save
// file, the sound log and the effects in the scene. Generation is stopped before the first element
// is placed, and a test that starts the scene over has to stop it again.
class DropTest : public BoardScene {
protected:
    // Generation would put elements on the board while the test lays it out.
    void SetUp() override {
        BoardScene::SetUp();
        generation().isStopGenerate = true;
    }
    struct Cell {
        bool isLock;
        int typeElement;
    };
    // Returns a copy, so a Cell taken before a drop does not follow later changes. at() throws for
    // a position off the board; a negative one turns into a huge size_t and throws too.
    Cell At(int pos) {
        const ElementProperty& p = board().elementsPositions.at(static_cast<size_t>(pos));
        return {p.isLock, p.typeElement};
    }
    // Reads the file rather than memory, so a check on it passes only if the change was really
    // saved.
    json SavedBoardEntry(int pos) { return SavedFile().at("elementPositions").at(static_cast<size_t>(pos)); }
    // Counts over a log that outlives a single drop, so a test clears the log just before the drag
    // it measures.
    int MergeSounds() {
        int n = 0;
        for (const OneShotRecord& r : AudioSource::RecentOneShots()) n += r.clip == "mergeObjectSound" ? 1 : 0;
        return n;
    }
    // Looks at the effect objects standing in the scene at the moment of the call and tells them
    // by object name; there is no log to clear here.
    int MergeEffects() {
        int n = 0;
        for (const ParticleEffect* fx : FindObjectsOfType<ParticleEffect>()) {
            n += fx->gameObject()->name == "MergeEffect" ? 1 : 0;
        }
        return n;
    }
    // A finger down on a position, held there for a frame, without lifting.
    void Hold(int pos) {
        // The pointer works in screen coordinates, so the board point goes through the main camera
        // first.
        const Vec3 s = Camera::main()->WorldToScreenPoint({PositionPoint(pos).x, PositionPoint(pos).y, 0});
        // The first pass is the press, the second the hold with the finger still down.
        for (int i = 0; i < 2; ++i) {
            Input::BeginFrame();
            Input::SetPointer(true, {s.x, s.y});
            Step(1);
        }
    }
    void Lift() {
        Input::BeginFrame();
        // Releasing where the pointer already is keeps the lift from also being a move.
        Input::SetPointer(false, Input::mousePosition().xy());
        Step(1);
        // Opens a new input frame after the release has been stepped, so the release is not
        // carried into the next Step.
        Input::BeginFrame();
    }
};

TEST_F(DropTest, EqualRanksMergeIntoTheNextRankOnTheTarget) {
    ElementController* dragged = Place(0, 2);
    ElementController* target = Place(1, 2);
    // A bystander of another rank that the merge must leave alone: three elements become two, the
    // merged one and this one.
    Place(6, 4);
    AudioSource::ClearOneShotLog();
    Drag(0, 1);

    ElementController* merged = ElementAt(1);
    ASSERT_NE(merged, nullptr);
    // The merge makes a new object; the target is not raised in place.
    EXPECT_NE(merged, target);
    EXPECT_EQ(merged->currentTypeElement, 3);
    EXPECT_EQ(merged->gameObject()->GetComponent<ObjectMerge>()->placeNumber, 1);
    EXPECT_EQ(merged->transform()->position(), board().elementsPositions[1].WorldPosition());
    EXPECT_FALSE(At(0).isLock);
    EXPECT_EQ(At(1).typeElement, 3);
    // Both old elements are gone from the board list and from the scene.
    ASSERT_EQ(board().stackElements.size(), 2u);
    for (const auto& ref : board().stackElements) {
        EXPECT_NE(ref.Get(), dragged);
        EXPECT_NE(ref.Get(), target);
    }
    EXPECT_EQ(FindObjectsOfType<ElementController>().size(), 2u);
    EXPECT_EQ(MergeEffects(), 1);
    EXPECT_EQ(MergeSounds(), 1);
    // The board was saved by the drop itself.
    EXPECT_EQ(SavedBoardEntry(1), json({{"isFree", true}, {"typeElement", 3}}));
    // In the save isFree follows isLock: true for the position that holds the rank 3 element,
    // false for the one it left.
    EXPECT_EQ(SavedBoardEntry(0).at("isFree"), false);
}

TEST_F(DropTest, EachDropOutcome) {
    struct Case {
        const char* what;
        int rankA, rankB;  // element on 0; element on 5 (-1: nothing)
        int to;            // where element 0 is dropped
        Cell expect0, expect5, expectTo;
    };
    // In the swap row rank 2 goes from 0 to 5 and rank 5 comes back to 0. Rank 23 is the top one,
    // so two equal 23s must stay two elements and not make a 24.
    const Case cases[] = {
        {"different ranks swap", 2, 5, 5, {true, 5}, {true, 2}, {true, 2}},
        {"own position returns", 2, 5, 0, {true, 2}, {true, 5}, {true, 2}},
        {"free position moves", 2, 5, 3, {false, -1}, {true, 5}, {true, 2}},
        {"top rank on top rank returns", 23, 23, 5, {true, 23}, {true, 23}, {true, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        // SetUp stopped generation once, before the loop, so each new start needs it stopped again
        // before anything is placed.
        generation().isStopGenerate = true;
        ElementController* a = Place(0, c.rankA);
        ElementController* b = Place(5, c.rankB);
        AudioSource::ClearOneShotLog();
        Drag(0, c.to);
        EXPECT_EQ(At(0).isLock, c.expect0.isLock);
        // The rank of a freed position is not compared; the -1 in the table only fills the field.
        if (c.expect0.isLock) {
            EXPECT_EQ(At(0).typeElement, c.expect0.typeElement);
        }
        EXPECT_EQ(At(5).isLock, c.expect5.isLock);
        EXPECT_EQ(At(5).typeElement, c.expect5.typeElement);
        EXPECT_EQ(At(c.to).typeElement, c.expectTo.typeElement);
        // Nothing merged: both objects still stand, each on the position it claims.
        for (ElementController* e : {a, b}) {
            // The lines below read the object, so an element that was merged away must end the
            // test here.
            ASSERT_FALSE(e->gameObject()->IsDestroying());
            const int place = e->gameObject()->GetComponent<ObjectMerge>()->placeNumber;
            // Goes full circle: the place the object claims leads to the board record, and that
            // must lead back to the same object.
            EXPECT_EQ(ElementAt(place), e);
            EXPECT_EQ(e->transform()->position(),
                      board().elementsPositions[static_cast<size_t>(place)].WorldPosition());
            EXPECT_FALSE(e->gameObject()->GetComponent<ObjectMerge>()->isChoose);
        }
        EXPECT_EQ(MergeEffects(), 0);
        EXPECT_EQ(MergeSounds(), 0);
    }
}

TEST_F(DropTest, AGiftBoxOrAPickupSendsTheElementBack) {
    ElementController* e = Place(0, 1);
    // Something that is not an element stands on position 2.
    GameObject* gift = Runtime::Current()->CreateObject("gift");
    gift->transform()->SetPosition(board().elementsPositions[2].WorldPosition());
    // Locked, yet its object has no ElementController, so there is nothing here to swap with or
    // merge into.
    board().elementsPositions[2].isLock = true;
    board().elementsPositions[2].instanceObject = gift;
    Drag(0, 2);
    EXPECT_EQ(ElementAt(0), e);
    EXPECT_EQ(e->transform()->position(), board().elementsPositions[0].WorldPosition());
    EXPECT_EQ(board().elementsPositions[2].instanceObject.Get(), gift);
}

TEST_F(DropTest, AnElementNotPickedUpForMergingGoesBackFromAnEqualOne) {
    ElementController* a = Place(0, 3);
    Place(1, 3);
    auto* merge = a->gameObject()->GetComponent<ObjectMerge>();
    // Moved by hand onto an element of equal rank, so isChoose alone decides between a merge and a
    // return.
    a->transform()->SetPosition(board().elementsPositions[1].WorldPosition());
    merge->isChoose = false;  // picked up while a menu window was open
    // Called directly, without pointer input, because a real press could set isChoose again.
    merge->ReturnToStartPlace();
    EXPECT_EQ(ElementAt(0), a);
    EXPECT_EQ(a->transform()->position(), board().elementsPositions[0].WorldPosition());
    EXPECT_EQ(At(1).typeElement, 3);
    EXPECT_EQ(board().stackElements.size(), 2u);
}

TEST_F(DropTest, HalfwayBetweenTwoPositionsTheFirstInBoardOrderWins) {
    Place(6, 1);
    const Vec2 a = PositionPoint(1), b = PositionPoint(2);
    // The midpoint is equally far from 1 and 2, both free. If a tie went to the last position
    // found, the element would land on 2.
    DragTo(6, {(a.x + b.x) / 2, (a.y + b.y) / 2});
    EXPECT_EQ(At(1).typeElement, 1);
    EXPECT_FALSE(At(2).isLock);
}

TEST_F(DropTest, HoldingAnElementLightsExactlyThePositionsOfItsRank) {
    Place(0, 3);
    Place(4, 3);
    Place(9, 3);
    Place(5, 2);
    Hold(0);
    for (int pos = 0; pos < 20; ++pos) {
        // Position 0 has the same rank but is the one being held, so it stays unlit; position 5
        // has another rank.
        const bool lit = pos == 4 || pos == 9;
        EXPECT_EQ(board().elementsPositions[static_cast<size_t>(pos)].spriteRenderer->sprite(),
                  lit ? board().activePosSprite : board().usualPosSprite)
            << pos;
    }
    EXPECT_TRUE(ElementAt(0)->gameObject()->GetComponent<ObjectMerge>()->isChoose);
    EXPECT_FALSE(ElementAt(0)->gameObject()->GetComponent<ObjectMerge>()->titles->activeSelf());
    Lift();
    for (const ElementProperty& p : board().elementsPositions)
        EXPECT_EQ(p.spriteRenderer->sprite(), board().usualPosSprite);
    EXPECT_TRUE(ElementAt(0)->gameObject()->GetComponent<ObjectMerge>()->titles->activeSelf());
}

TEST_F(DropTest, TheMoneyTickRepairsAPositionLeftFreeUnderAnElement) {
    ElementController* e = Place(7, 2);
    // Only the board record is spoiled. The element still stands there and is still in
    // stackElements, which leaves the tick something to repair from.
    board().elementsPositions[7].isLock = false;
    board().elementsPositions[7].instanceObject = nullptr;
    // Longer than the 5 s between ticks, so at least one tick falls inside it.
    StepSeconds(5.1);
    EXPECT_TRUE(At(7).isLock);
    EXPECT_EQ(At(7).typeElement, 2);
    EXPECT_EQ(ElementAt(7), e);
}

}  // namespace
}  // namespace mi::test
