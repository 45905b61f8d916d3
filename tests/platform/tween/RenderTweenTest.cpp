// Tweens of presentational state: alphas, fill, anchored positions, and the sequences the
// board and the interface build from them.
#include <functional>
#include <string>

#include "TweenFixture.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"

namespace mi {
namespace {

// Runs tweens on components of real game objects and reads the values back after a known number of
// frames. A default frame is 0.125 s, so durations are mostly whole numbers of frames and the end
// of a tween can be compared exactly. The first tests cover single properties, the middle ones
// play complete animations through sequences, and the last two cover what happens to tweens when
// they are killed or their object is destroyed.
class RenderTweenTest : public TweenTest {
protected:
    GameObject* Object(const char* name) { return rt.CreateObject(name); }
};

// The three channels differ from each other and from 0 and 1, so a fade that touches or swaps them
// shows up in the comparison.
constexpr Color kTint{0.25f, 0.5f, 0.75f, 1};

// Puts a tinted component of kind C on the object, fades it out in half a second and
// returns a reader of its colour.
template <class C>
std::function<Color()> FadeOut(GameObject* o) {
    // The returned lambda keeps this raw pointer, so the reader may be called only while the
    // object and its component live.
    auto* c = o->AddComponent<C>();
    c->SetColor(kTint);
    Tweener::Fade(c, 0, 0.5f).SetEase(Ease::Linear);
    return [c] { return c->color(); };
}

// CanvasGroup is read through alpha() instead of color(), so it needs its own version. The reader
// fills in the tint itself, which lets the shared expectation below hold; for this kind the test
// therefore proves something about the alpha alone.
template <>
std::function<Color()> FadeOut<CanvasGroup>(GameObject* o) {
    auto* c = o->AddComponent<CanvasGroup>();
    Tweener::Fade(c, 0, 0.5f).SetEase(Ease::Linear);
    return [c] { return Color{kTint.r, kTint.g, kTint.b, c->alpha()}; };
}

TEST_F(RenderTweenTest, FadeMovesOnlyTheAlphaOfEachKind) {
    struct Kind {
        const char* name;
        std::function<Color()> (*start)(GameObject*);
    };
    // Taking the address of each instance gives the different component types one function
    // signature, so a single loop can run them all.
    const Kind kinds[] = {
        {"sprite", &FadeOut<SpriteRenderer>}, {"label", &FadeOut<TextLabel>}, {"text mesh", &FadeOut<TextMesh>},
        {"image", &FadeOut<Image>},           {"canvas group", &FadeOut<CanvasGroup>},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        auto read = k.start(Object(k.name));
        Frames(2);
        EXPECT_FLOAT_EQ(read().a, 0.5f);
        Frames(2);
        // The whole colour is compared, so red, green and blue must still be exactly the tint
        // after the fade has ended.
        EXPECT_EQ(read(), (Color{kTint.r, kTint.g, kTint.b, 0}));
    }
}

TEST_F(RenderTweenTest, FillAndAnchoredPositionMoveWhatTheyNameOnly) {
    GameObject* o = Object("bar");
    auto* image = o->AddComponent<Image>();
    auto* rect = o->AddComponent<RectTransform>();
    image->SetFillAmount(1);
    rect->SetAnchoredPosition({100, 500});
    Tweener::Fill(image, 0.25f, 0.5f).SetEase(Ease::Linear);
    Tweener::AnchorPosY(rect, 300, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    // Halfway from 1 to 0.25 is 0.625.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.625f);
    // Y is halfway from 500 to 300, and X must keep its 100 although both live in the same vector.
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{100, 400}));
    Frames(2);
    EXPECT_EQ(image->fillAmount(), 0.25f);
    // No curve is named here because only the end is checked, after 2 frames of 0.125 s.
    Tweener::AnchorPosX(rect, -100, 0.25f);
    Frames(2);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{-100, 300}));
    Tweener::AnchorPos(rect, {0, 0}, 0.25f);
    Frames(2);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(RenderTweenTest, BannerDropsInWithBounceAndLeavesWithBackThenHides) {
    GameObject* banner = Object("banner");
    auto* back = banner->AddComponent<RectTransform>();
    back->SetAnchoredPosition({0, 500});
    Tweener::AnchorPosY(back, 0, 1).SetEase(Ease::OutBounce);
    Frames(4);
    // At half time OutBounce has covered 0.765625 of the drop, so about 117.19 of the 500 units
    // are left.
    EXPECT_NEAR(back->anchoredPosition().y, 500 * (1 - 0.765625f), 1e-3f);
    Frames(4);
    EXPECT_EQ(back->anchoredPosition().y, 0.0f);
    float lowest = 0;
    // The callback hides the banner only after the tween is done, so the object stays active while
    // it slides out.
    Tweener::AnchorPosY(back, 500, 1).SetEase(Ease::InBack).OnComplete([banner] { banner->SetActive(false); });
    // The minimum is taken after every frame because the pull below zero is gone again by the end;
    // at half time the curve stands near -0.088, which is about -44 units.
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        lowest = std::min(lowest, back->anchoredPosition().y);
    }
    EXPECT_LT(lowest, 0.0f);  // InBack first pulls the other way
    EXPECT_EQ(back->anchoredPosition().y, 500.0f);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(RenderTweenTest, FloatingIncomeLabelRisesWaitsAndLeavesFading) {
    GameObject* o = Object("scoreAnim");
    auto* label = o->AddComponent<TextMesh>();
    Transform* t = o->transform();
    label->SetAlpha(0);
    const float top = 1, out = 2, d = 0.5f;
    // This fade runs on its own beside the sequence and takes the alpha from 0 to 1 during the
    // first move.
    Tweener::Fade(label, 1, d);
    // The closing fade is created while the alpha is still 0 but has to start from the 1 it finds
    // a second later. If it took its start value here, it would run from 0 to 0 and the label
    // would vanish at once.
    Tweener::Sequence()
        .Append(Tweener::LocalMoveY(t, top, d))
        .AppendInterval(d)
        .Append(Tweener::LocalMoveY(t, out, d))
        .Join(Tweener::Fade(label, 0, d));
    Frames(4);
    EXPECT_EQ(t->localPosition().y, top);
    EXPECT_EQ(label->color().a, 1.0f);
    Frames(4);  // the wait
    EXPECT_EQ(t->localPosition().y, top);
    EXPECT_EQ(label->color().a, 1.0f);
    Frames(2);
    // Two frames are half of the 0.5 s move. The default OutQuad has covered 0.75 by then, so y is
    // 1.75 and the joined fade has 0.25 of the alpha left.
    EXPECT_FLOAT_EQ(t->localPosition().y, top + (out - top) * 0.75f);
    EXPECT_FLOAT_EQ(label->color().a, 0.25f);
    Frames(2);
    EXPECT_EQ(t->localPosition().y, out);
    EXPECT_EQ(label->color().a, 0.0f);
    EXPECT_EQ(Tweener::ActiveCount(), 0);
}

TEST_F(RenderTweenTest, PanelImageLoopSlidesOutAndStartsAgainFromTheMiddle) {
    GameObject* o = Object("right0");
    auto* image = o->AddComponent<Image>();
    Transform* t = o->transform();
    image->SetAlpha(0);
    const float endRightPos = 300;
    // Insert places members at absolute times, so the first three start together and the last two
    // start at 2 s, when the slide ends.
    Sequence s = Tweener::Sequence()
                     .Insert(0, Tweener::Scale(t, 1.3f, 1))
                     .Insert(0, Tweener::Fade(image, 1, 0.2f))
                     .Insert(0, Tweener::LocalMoveX(t, endRightPos, 2))
                     .Insert(2, Tweener::Scale(t, 1.6f, 1))
                     .Insert(2, Tweener::Fade(image, 0, 0.2f))
                     .SetLoops(-1);
    // The length is the latest end of any member: the second Scale starts at 2 and lasts 1, which
    // gives 3, although the last fade is over at 2.2.
    EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
    Frames(8);  // 1 s
    EXPECT_EQ(t->localScale().x, 1.3f);
    EXPECT_EQ(image->color().a, 1.0f);
    Frames(12);  // 2.5 s
    EXPECT_EQ(t->localPosition().x, endRightPos);
    EXPECT_EQ(image->color().a, 0.0f);
    // At 2.5 s the second Scale is halfway from 1.3 to 1.6.
    EXPECT_GT(t->localScale().x, 1.3f);
    Frames(4);  // 3 s: the next loop starts where the first one did
    // The time 3 s already counts as time 0 of the next loop, so the frame shows the start values
    // and not the end values of the loop before.
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_EQ(t->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(image->color().a, 0.0f);
    Frames(1);
    EXPECT_GT(t->localPosition().x, 0.0f);
    EXPECT_GT(image->color().a, 0.0f);
}

TEST_F(RenderTweenTest, KillingThroughAComponentEndsEveryTweenOfItsObject) {
    GameObject* o = Object("icon");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    Tweener::Fade(sprite, 0, 1);
    Tweener::LocalMoveY(o->transform(), 1, 1);
    GameObject* other = Object("other");
    Tweener::LocalMoveY(other->transform(), 1, 1);
    // The sprite is only the handle: the count of 2 includes the move that was started on the
    // Transform of the same object.
    EXPECT_EQ(Tweener::Kill(sprite), 2);
    EXPECT_FALSE(Tweener::IsTweening(o->transform()));
    EXPECT_TRUE(Tweener::IsTweening(other));
}

TEST_F(RenderTweenTest, FadeOfADestroyedRendererIsDropped) {
    GameObject* o = Object("gone");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    int completed = 0;
    Tweener::Fade(sprite, 0, 1).OnComplete([&] { ++completed; });
    Frames(1);
    Destroy(o);
    // Eleven frames make 1.375 s, well past the 1 s the fade would have needed, so a callback that
    // still fired would have been counted.
    Frames(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweener::ActiveCount(), 0);
}

}  // namespace
}  // namespace mi
