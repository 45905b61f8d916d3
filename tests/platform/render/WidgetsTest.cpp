// Image fill, slider range and notification, canvas groups and version counters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Slider.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"

namespace mi {
namespace {

// Checks the state UI components keep, without drawing: how values are clamped, which changes
// notify listeners or move a version counter, and how canvas groups combine down the tree. The
// fixture sets the log quiet and empties its error list before each test, so a test can count
// exactly the errors it caused. Every suite here is an alias of this fixture and so gets a new
// Runtime for each test.
class Quiet : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The error list belongs to Log, not to the fixture; entries left by an earlier test would
        // spoil the exact counts below.
        Log::ClearErrors();
    }
    void TearDown() override { Log::SetQuiet(false); }
    Runtime rt;
};

using ImageTest = Quiet;

TEST_F(ImageTest, FillAmountIsClampedToZeroOne) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{-0.5f, 0},
                          {0, 0},
                          {0.3f, 0.3f},
                          {1, 1},
                          {1.7f, 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 1}};
    Image* img = rt.CreateObject("bar")->AddComponent<Image>();
    for (const Case& c : cases) {
        // Starting from 0.5 makes an ignored input visible: without it, a call that did nothing
        // could pass on the value the case before had left.
        img->SetFillAmount(0.5f);
        img->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(img->fillAmount(), c.out) << "input " << c.in;
    }
}

TEST_F(ImageTest, NativeSizeSizesTheRectOrLogsWithoutOne) {
    GameObject* obj = rt.CreateObject("icon");
    RectTransform* rect = obj->AddComponent<RectTransform>();
    Image* img = obj->AddComponent<Image>();
    img->SetSprite(Sprite("element:3", {256, 128}));
    img->SetNativeSize();
    EXPECT_EQ(rect->sizeDelta(), (Vec2{256, 128}));
    img->SetSprite(Sprite("element:3", {256, 128}, 50));  // art made for twice the size
    // With 50 as the sprite's third argument the size doubles, 256 x 128 to 512 x 256; without
    // that argument it was taken one to one.
    img->SetNativeSize();
    EXPECT_EQ(rect->sizeDelta(), (Vec2{512, 256}));

    // This object has no RectTransform, so there is nothing to size. Exactly one error also shows
    // that the two calls above logged none.
    Image* loose = rt.CreateObject("loose")->AddComponent<Image>();
    loose->SetSprite(Sprite("element:1"));
    loose->SetNativeSize();
    EXPECT_EQ(Log::Errors().size(), 1u);
}

using SliderTest = Quiet;

TEST_F(SliderTest, SetValueClampsAndNotifiesOnlyRealChanges) {
    Slider* s = rt.CreateObject("volume")->AddComponent<Slider>();
    s->SetRange(-80, 0);
    // Puts the value at the minimum whatever SetRange left it at, so the first SetValue below
    // really has nothing to change.
    s->SetValueWithoutNotify(-80);
    std::vector<float> heard;
    s->onValueChanged.push_back([&](float v) { heard.push_back(v); });

    s->SetValue(-100);  // below: clamped to the minimum, where it already is: no event
    s->SetValue(-40);
    s->SetValue(-40);  // no change, no event
    s->SetValue(25);   // above: clamped
    // Moves the value off 0 silently: -10 must be missing from the heard list, and the NaN call
    // then has a real change to report, from -10 to -80.
    s->SetValueWithoutNotify(-10);
    s->SetValue(std::numeric_limits<float>::quiet_NaN());  // counts as the minimum
    EXPECT_EQ(heard, (std::vector<float>{-40, 0, -80}));
    EXPECT_FLOAT_EQ(s->value(), -80);
}

TEST_F(SliderTest, NarrowingTheRangeMovesTheValueAndTellsListeners) {
    Slider* s = rt.CreateObject("volume")->AddComponent<Slider>();
    s->SetRange(0, 10);
    s->SetValue(8);
    std::vector<float> heard;
    s->onValueChanged.push_back([&](float v) { heard.push_back(v); });
    // 8 no longer fits into 0 to 5, so it is pulled to 5 and the listener hears the new value
    // once.
    s->SetRange(0, 5);
    EXPECT_EQ(heard, (std::vector<float>{5}));

    s->SetRange(3, 1);  // reversed: swapped and logged
    EXPECT_FLOAT_EQ(s->minValue(), 1);
    EXPECT_FLOAT_EQ(s->maxValue(), 3);
    // The value was 5; clamped to the swapped range 1 to 3 it becomes 3.
    EXPECT_FLOAT_EQ(s->value(), 3);
    EXPECT_EQ(Log::Errors().size(), 1u);
}

TEST_F(SliderTest, WholeNumbersRoundAndNormalizedValueMapsTheRange) {
    Slider* s = rt.CreateObject("level")->AddComponent<Slider>();
    s->SetRange(0, 4);
    s->SetWholeNumbers(true);
    s->SetValue(2.6f);
    EXPECT_FLOAT_EQ(s->value(), 3);
    // A quarter of the range 0 to 4 is 1, already a whole number, so rounding does not move it and
    // 0.25 reads back unchanged.
    s->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(s->value(), 1);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);
}

using CanvasGroupTest = Quiet;

TEST_F(CanvasGroupTest, GroupsMultiplyDownTheTreeUntilOneIgnoresItsParents) {
    GameObject* root = rt.CreateObject("panel");
    GameObject* mid = rt.CreateObject("row", root->transform());
    GameObject* leaf = rt.CreateObject("button", mid->transform());
    CanvasGroup* top = root->AddComponent<CanvasGroup>();
    CanvasGroup* inner = mid->AddComponent<CanvasGroup>();
    top->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    top->SetInteractable(false);
    // The leaf has no group of its own: 0.5 from the row times 0.5 from the panel gives 0.25. For
    // the flags one refusal is enough, so the panel's false wins over the row's true.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.25f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(leaf));

    inner->SetIgnoreParentGroups(true);
    // The row's group now ends the walk upwards: only its own 0.5 counts, and the panel's
    // switched-off interaction no longer reaches the button.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));

    inner->SetEnabled(false);  // a switched-off group counts for nothing
    // This 0.5 comes from the panel, no longer from the row. The number is the same as before, so
    // it is the interactable flag turning false that shows the row's group is skipped and its
    // ignore setting with it.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
}

using VersionTest = Quiet;

TEST_F(VersionTest, VersionMovesOnlyWhenVisibleStateReallyChanges) {
    GameObject* obj = rt.CreateObject("label");
    TextLabel* label = obj->AddComponent<TextLabel>();
    SpriteRenderer* sr = obj->AddComponent<SpriteRenderer>();

    label->SetText("12 K");
    uint64_t v = label->version();
    label->SetText("12 K");
    label->SetColor(label->color());
    EXPECT_EQ(label->version(), v);
    label->SetText("13 K");
    // Only a rise is checked, not a step of one, so a setter may count more than once for a
    // change.
    EXPECT_GT(label->version(), v);

    sr->SetSprite(Sprite("element:2"));
    uint64_t s = sr->version();
    // A second Sprite built from the same key is no change: sprites are compared by what they
    // hold, not by which object they are.
    sr->SetSprite(Sprite("element:2"));
    sr->SetSortingOrder(sr->sortingOrder());
    sr->SetAlpha(sr->color().a);
    EXPECT_EQ(sr->version(), s);
    sr->SetAlpha(0.5f);
    EXPECT_GT(sr->version(), s);
}

}  // namespace
}  // namespace mi
