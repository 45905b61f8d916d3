// A board element: its income, its labels and its two animations.

#include <gtest/gtest.h>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "numbers/LargeNumber.h"
#include "platform/tween/Tweener.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

// With a base of 1 and a factor of 2, an element of rank r earns 2 to the power r, which gives the
// tests round numbers. Generation is stopped after the base SetUp, since the scene has to exist
// first, so no timed element joins the ones a test places.
class ElementTest : public BoardScene {
protected:
    json SceneOverrides() const override { return {{"balance", {{"baseMoneyCost", 1}, {"moneyCoaf", 2}}}}; }
    void SetUp() override {
        BoardScene::SetUp();
        generation().isStopGenerate = true;
    }
};

TEST_F(ElementTest, IncomeAndLabelsPerRank) {
    struct Case {
        int rank;
        float income;
        const char* level;
    };
    // Income doubles per rank, so rank 3 earns 8 and rank 10 earns 1024; the level shown is the
    // rank plus one.
    const Case cases[] = {{0, 1, "LVL 1"}, {3, 8, "LVL 4"}, {10, 1024, "LVL 11"}};
    int pos = 0;
    for (const Case& c : cases) {
        ElementController* e = Place(pos++, c.rank);
        Step(1);
        SCOPED_TRACE(c.level);
        // The cost is a value and a power of ten, multiplied out here so the check does not depend
        // on how the amount is split.
        EXPECT_FLOAT_EQ(e->cost.value * std::pow(10.0f, static_cast<float>(e->cost.log)), c.income);
        EXPECT_EQ(e->textLevel->text(), c.level);
        EXPECT_EQ(e->textScore->text(), LargeNumber::ToString(e->cost));
        EXPECT_EQ(e->textScoreAnim->text(), "+" + e->textScore->text());
        EXPECT_EQ(e->icon->sprite(), board().itemSprites[static_cast<size_t>(c.rank)]);
    }
}

TEST_F(ElementTest, ArrivesFadingInAndRisingToItsPlace) {
    ElementController* e = Place(0, 0);
    Step(1);
    SpriteRenderer* icon = e->icon.Get();
    EXPECT_LT(icon->color().a, 0.2f);
    EXPECT_LT(icon->transform()->localPosition().y, e->positionIn);
    // The extra 0.05 s is three frames, enough to carry the animation past its end before the
    // exact comparisons.
    StepSeconds(e->animationInDuration + 0.05);
    EXPECT_FLOAT_EQ(icon->color().a, 1);
    EXPECT_FLOAT_EQ(icon->transform()->localPosition().y, e->positionIn);
}

TEST_F(ElementTest, EveryTickPulsesTheIconAndFloatsTheIncome) {
    ElementController* e = Place(0, 2);
    // Lets the arrival animation finish first, as it also changes the icon.
    StepSeconds(1);
    // Just past the next tick.
    Step(static_cast<int>(wallet().currentMoneyTimer * 60) + 2);
    Transform* icon = e->icon->transform();
    float peak = 0, labelPeak = 0, labelTop = 0;
    for (int i = 0; i < 120; ++i) {
        Step(1);
        peak = std::max(peak, icon->localScale().y);
        labelPeak = std::max(labelPeak, e->textScoreAnim->color().a);
        labelTop = std::max(labelTop, e->textScoreAnim->transform()->localPosition().y);
    }
    // The peaks are sampled once per frame and can miss the exact top, so they get a tolerance;
    // the resting values are compared closely because the animation has ended within the 120
    // frames.
    EXPECT_NEAR(peak, e->animScale, 0.02f);
    EXPECT_FLOAT_EQ(icon->localScale().y, e->baseScale);
    EXPECT_NEAR(labelPeak, 1, 0.02f);
    EXPECT_NEAR(labelTop, e->scoreTextOutPos, 0.02f);
    EXPECT_FLOAT_EQ(e->textScoreAnim->color().a, 0);
}

// The floating "+income" is drawn over the picture and stays clear of the "LVL n" label: the
// whole way, its text box never reaches the level label's.
TEST_F(ElementTest, TheFloatingIncomeRisesOverThePictureAndClearOfTheLevelLabel) {
    ElementController* e = Place(0, 2);
    StepSeconds(1);
    // The timer holds the seconds left until the next tick. With 3.99 s left, 239.4 frames are cut
    // to 239, and two more carry the scene over the tick.
    Step(static_cast<int>(wallet().currentMoneyTimer * 60) + 2);
    EXPECT_GT(e->textScoreAnim->sortingOrder(), e->icon->sortingOrder());
    const float level = e->textLevel->transform()->localPosition().y;
    // Half of each line's height, in the element's units.
    const float gap = (e->textLevel->LineHeight() + e->textScoreAnim->LineHeight()) / 2;
    // Starts far below the element, so if the label never becomes visible the "it did not rise"
    // check fails.
    float top = -100;
    for (int i = 0; i < 120; ++i) {
        Step(1);
        // Frames where the label is almost transparent are left out, since its position does not
        // matter while it cannot be seen.
        if (e->textScoreAnim->color().a > 0.05f) top = std::max(top, e->textScoreAnim->transform()->localPosition().y);
    }
    EXPECT_GT(top, e->textScore->transform()->localPosition().y) << "it did not rise";
    EXPECT_LT(top + gap, level) << "the floating income ran into the level label";
}

TEST_F(ElementTest, WithoutLabelsItStillEarnsAndAnimates) {
    ElementController* e = Place(0, 3);
    // The labels are cleared before the first Step, so the element's first frame already has to
    // cope without them.
    e->textLevel = nullptr;
    e->textScore = nullptr;
    e->textScoreAnim = nullptr;
    Step(1);
    EXPECT_FLOAT_EQ(e->cost.value, 8);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(e->icon->color().a, 1);
    const int before = Tweener::ActiveCount();
    e->AnimInCome();  // no labels to float: nothing starts
    EXPECT_EQ(Tweener::ActiveCount(), before);
}

TEST_F(ElementTest, AnElementDestroyedInTheTickDoesNotAnimate) {
    ElementController* e = Place(0, 1);
    StepSeconds(1);
    // No frame runs between Destroy and AnimInCome, so the call reaches an element that is on its
    // way out; the unchanged tween count shows that it started nothing.
    Destroy(e->gameObject());
    const int before = Tweener::ActiveCount();
    e->AnimInCome();
    EXPECT_EQ(Tweener::ActiveCount(), before);
}

}  // namespace
}  // namespace mi::test
