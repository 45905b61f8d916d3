// The small behaviours designers hang on scene objects: the attention shake of a button,
// the blinking label, the copied label, the endless bounce, the list that scrolls to an
// entry and the effect that removes itself once spent.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/ScrollView.h"
#include "platform/render/Text.h"
#include "platform/render/UiLayout.h"
#include "platform/tween/TweenFixture.h"
#include "ui/ActiveText.h"
#include "ui/AnimationUP.h"
#include "ui/CopyValueText.h"
#include "ui/DestroyParticleSystemEffect.h"
#include "ui/TranslateCollectionList.h"
#include "ui/TweenElem.h"

namespace mi {
namespace {

// Frames of an eighth of a second: the timers add up exactly, so frame numbers are exact.
class Behaviours : public TweenTest {
protected:
    void TearDown() override { Time::timeScale = 1; }
    // Frames until the object starts tweening, up to `limit`; -1 if it never does.
    int FramesUntilTweening(const GameObject* obj, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (Tweener::IsTweening(obj)) return i;
        }
        return -1;
    }
};

TEST_F(Behaviours, AButtonShakesThirtySecondsInAndThenEveryThirtyFiveAndRestsWhereItStood) {
    Random::InitState(4);
    Transform* button = Make("buttonBonus", {40, 12, 0});
    button->gameObject()->AddComponent<AnimationUP>();
    // The 241st update of 1/8 s passes 30 s.
    EXPECT_EQ(FramesUntilTweening(button->gameObject(), 400), 241);
    bool moved = false;
    for (int i = 0; i < 3 * 8; ++i) {
        Frames(1);
        const Vec3 off = button->localPosition() - Vec3{40, 12, 0};
        ASSERT_LE(std::abs(off.x), 15.0f);
        ASSERT_LE(std::abs(off.y), 15.0f);
        ASSERT_EQ(off.x, std::round(off.x)) << "snapped to whole canvas units";
        moved = moved || off.Length() > 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(button->localPosition(), (Vec3{40, 12, 0}));
    // The shake's slot ends 41 updates (over 5 s) after the frame it began in, and the
    // quiet 30 s count from that same update: the next shake is on frame 282 + 240.
    EXPECT_EQ(FramesUntilTweening(button->gameObject(), 600), 241 + 41 + 240 - (241 + 24));
}

TEST_F(Behaviours, APresetCooldownHoldsTheFirstShakeBackFourFifthsOfASecond) {
    Transform* button = Make("button");
    button->gameObject()->AddComponent<AnimationUP>()->isCooldown = true;
    // The 0.8 s count from the frame the shake was due, the seventh update passing them.
    EXPECT_EQ(FramesUntilTweening(button->gameObject(), 400), 241 + 6);
}

TEST_F(Behaviours, APausedGameHoldsTheShakeBack) {
    Transform* button = Make("button");
    auto* attention = button->gameObject()->AddComponent<AnimationUP>();
    Time::timeScale = 0;
    EXPECT_EQ(FramesUntilTweening(button->gameObject(), 400), -1);
    EXPECT_EQ(attention->tweenTimer, 0);
}

TEST_F(Behaviours, ABlinkingLabelFadesInFirstThenOutAndInOneUnitASecond) {
    GameObject* obj = rt.CreateObject("adNote");
    auto* label = obj->AddComponent<TextLabel>();
    label->SetColor({1, 0.8f, 0.2f, 0.5f});
    obj->SetActive(false);
    obj->AddComponent<ActiveText>();
    Frames(1);
    obj->SetActive(true);  // the blink takes its first step at once
    std::vector<float> alphas{label->color().a};
    for (int i = 1; i < 4 + 8 + 8; ++i) {
        Frames(1);
        alphas.push_back(label->color().a);
        ASSERT_EQ(label->color().r, 1);
        ASSERT_FLOAT_EQ(label->color().g, 0.8f) << "only the alpha moves";
    }
    // 0.5 up to 1 in four steps of 1/8 s, down to 0 in eight, up to 1 in eight.
    EXPECT_EQ(alphas[3], 1);
    for (int i = 0; i < 3; ++i) EXPECT_LT(alphas[i], alphas[i + 1]);
    EXPECT_EQ(alphas[11], 0);
    for (int i = 4; i < 11; ++i) EXPECT_GT(alphas[i], alphas[i + 1]);
    EXPECT_EQ(alphas[19], 1);

    // Hidden it stops; shown again it starts over from the alpha it was left with.
    Frames(3);
    obj->SetActive(false);
    const float left = label->color().a;
    Frames(5);
    EXPECT_EQ(label->color().a, left);
    obj->SetActive(true);
    Frames(1);
    EXPECT_GT(label->color().a, left) << "a shown label always fades in first";
}

TEST_F(Behaviours, ACopiedLabelTakesTheSourceTextEachTimeItIsShown) {
    auto* source = rt.CreateObject("moneyScoresText")->AddComponent<TextLabel>();
    source->SetText("1.5 K");
    GameObject* windowObj = rt.CreateObject("window");
    windowObj->SetActive(false);
    auto* copy = windowObj->AddComponent<TextLabel>();
    auto* copier = windowObj->AddComponent<CopyValueText>();
    copier->source = Ref<TextLabel>(source);
    copier->currentText = Ref<TextLabel>(copy);
    windowObj->SetActive(true);
    EXPECT_EQ(copy->text(), "1.5 K");
    source->SetText("2 K");
    Frames(1);
    EXPECT_EQ(copy->text(), "1.5 K") << "copied when shown, not followed";
    windowObj->SetActive(false);
    windowObj->SetActive(true);
    EXPECT_EQ(copy->text(), "2 K");

    copier->source = {};
    windowObj->SetActive(false);
    windowObj->SetActive(true);
    EXPECT_EQ(copy->text(), "2 K") << "without a source it keeps its text";
}

TEST_F(Behaviours, ABounceKeepsGoingByItsOwnOffsetWhileTheGameIsPaused) {
    Transform* holder = Make("holder", {0, 1, 0});
    Transform* coin = rt.CreateObject("coin", holder)->transform();
    coin->SetLocalPosition({0, 0.5f, 0});
    coin->gameObject()->AddComponent<TweenElem>();
    Time::timeScale = 0;
    float highest = 0.5f;
    for (int i = 0; i < 4 * 10; ++i) {
        Frames(1, 1.0 / 80);
        highest = std::max(highest, coin->localPosition().y);
        ASSERT_EQ(coin->localPosition().x, 0);
    }
    // Punched by its world position (0, 1.5): it swings up to about 0.5 + 1.5.
    EXPECT_GT(highest, 1.5f);
    EXPECT_LT(highest, 2.0f + 1e-3f);
    Frames(40 * 20, 1.0 / 80);
    EXPECT_TRUE(Tweener::IsTweening(coin)) << "it loops for good";
}

TEST_F(Behaviours, AListScrollsSoTheEntryComesToWhereItsContentBegins) {
    Screen::width = 1080;
    Screen::height = 1920;
    GameObject* canvas = rt.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<RectTransform>()->Stretch();
    GameObject* viewObj = rt.CreateObject("list", canvas->transform());
    auto* viewRect = viewObj->AddComponent<RectTransform>();
    viewRect->SetSizeDelta({600, 800});
    auto* view = viewObj->AddComponent<ScrollView>();
    GameObject* contentObj = rt.CreateObject("content", viewObj->transform());
    auto* content = contentObj->AddComponent<RectTransform>();
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({600, 2000});
    view->content = Ref<RectTransform>(content);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 10; ++i) {
        auto* row = rt.CreateObject("row", contentObj->transform())->AddComponent<RectTransform>();
        row->SetAnchors({0, 1}, {0, 1});
        row->SetPivot({0, 1});
        row->SetAnchoredPosition({0, -200.0f * static_cast<float>(i)});
        row->SetSizeDelta({600, 200});
        rows.push_back(row);
    }
    auto* snap = viewObj->AddComponent<TranslateCollectionList>();
    snap->scrollRect = Ref<ScrollView>(view);
    snap->contentPanel = Ref<RectTransform>(content);
    const auto top = [](const RectTransform* r) {
        const Rect at = ui::CanvasRect(r->gameObject(), Screen::size());
        return at.y + at.height;
    };

    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE("view scale " + std::to_string(scale));
        viewObj->transform()->SetLocalScale({scale, scale, 1});
        view->ScrollBy({0, 300});  // wherever the player left it
        snap->SnapTo(rows[3]);
        EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 600}));
        EXPECT_NEAR(top(rows[3]), top(viewRect), 1e-3f);
        snap->SnapTo(rows[0]);
        EXPECT_EQ(content->anchoredPosition(), (Vec2{0, 0}));
    }
    Screen::width = 540;
    Screen::height = 960;
}

TEST_F(Behaviours, ASpentEffectIsRemovedAndAnObjectWithoutOneNeverIs) {
    GameObject* merge = rt.CreateObject("MergeEffect");
    {
        Runtime::ConstructionScope building(rt);
        auto* fx = merge->AddComponent<ParticleEffect>();
        fx->main.burstCount = 8;
        fx->main.rateOverTime = 0;
        fx->main.duration = 0.25f;
        fx->main.startLifetime = 0.5f;
        fx->main.playOnAwake = true;
        merge->AddComponent<DestroyParticleSystemEffect>();
        auto* trail = rt.CreateObject("trail", merge->transform())->AddComponent<ParticleEffect>();
        trail->main = fx->main;
        trail->main.startLifetime = 1.5f;  // the child's sparks outlive the parent's
    }
    Ref<GameObject> effect(merge);
    GameObject* plain = rt.CreateObject("NoEffect");
    plain->AddComponent<DestroyParticleSystemEffect>();
    Ref<GameObject> kept(plain);

    Frames(8);  // one second: the parent's sparks are out, the child's are not
    EXPECT_NE(effect.Get(), nullptr);
    Frames(8);
    EXPECT_EQ(effect.Get(), nullptr);
    Frames(80);
    EXPECT_NE(kept.Get(), nullptr);
}

}  // namespace
}  // namespace mi
