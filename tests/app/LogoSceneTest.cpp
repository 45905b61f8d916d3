// The start-up scene as a player sees it: the logo's picture, title and bar where they have
// always been, and the pop-in and breathing of the clip.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Scenes.h"
#include "data/Logo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Animation.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"

namespace mi {
namespace {

// Builds the real start-up scene in a fresh Runtime for each test and inspects the result by node
// name, without running any frames. One test compares layout, pictures, title and the Logo
// component's links with fixed values; the other calls the clip's sample function at chosen times
// and reads back scale and title alpha. SetUp clears the log before building, so errors logged
// during the build are still there for the layout test to check at its end.
class LogoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
        BuildLogoScene(rt);
    }
    void TearDown() override { Log::SetQuiet(false); }

    // Throws instead of returning null, since the callers use the reference at once. GoogleTest
    // turns the exception into a failure of that test, with the missing node's name in the
    // message.
    GameObject& Node(const std::string& name) {
        GameObject* obj = rt.Find(name);
        if (obj == nullptr) throw std::runtime_error("no node " + name);
        return *obj;
    }

    Runtime rt;
};

// The tolerance lets a colour written as a fraction match one rounded to 8 bits: 0.06 becomes
// 15/255, about 0.0588, which is 0.0012 off and within the allowed 0.00196.
void ExpectColorNear(Color got, Color want, const std::string& what) {
    // Within half a step of an 8-bit colour channel.
    constexpr float kHalfStep = 0.5f / 255;
    EXPECT_NEAR(got.r, want.r, kHalfStep) << what;
    EXPECT_NEAR(got.g, want.g, kHalfStep) << what;
    EXPECT_NEAR(got.b, want.b, kHalfStep) << what;
    EXPECT_NEAR(got.a, want.a, kHalfStep) << what;
}

TEST_F(LogoSceneTest, EachPieceOfTheLogoIsWhereAndWhatItWas) {
    struct Case {
        const char* name;
        const char* parent;
        // Sizes are relative to the anchors. The first three pieces have both anchors at the
        // parent's centre, so size is their full extent. The progress bar's anchors span its
        // frame, so -12 is taken off the frame's 640 by 40, leaving 628 by 28 with a margin of 6
        // on each side.
        Vec2 anchorMin, anchorMax, pivot, position, size;
    };
    const Case cases[] = {
        {"logoImage", "logoCanvas", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180}, {440, 440}},
        {"logoTitle", "logoCanvas", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -140}, {900, 150}},
        {"logoBarFrame", "logoCanvas", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -420}, {640, 40}},
        {"logoProgressBar", "logoBarFrame", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& obj = Node(c.name);
        ASSERT_NE(obj.transform()->parent(), nullptr);
        EXPECT_EQ(obj.transform()->parent()->gameObject()->name, c.parent);
        const RectTransform* r = obj.GetComponent<RectTransform>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->anchorMin(), c.anchorMin);
        EXPECT_EQ(r->anchorMax(), c.anchorMax);
        EXPECT_EQ(r->pivot(), c.pivot);
        EXPECT_EQ(r->anchoredPosition(), c.position);
        EXPECT_EQ(r->sizeDelta(), c.size);
    }
    const CanvasScaler* scaler = Node("logoCanvas").GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_NE(Node("logoCanvas").GetComponent<Canvas>(), nullptr);
    // The positions and sizes above are in units of this reference resolution, so changing it
    // would move and scale the logo even if they stayed the same.
    EXPECT_EQ(scaler->referenceResolution(), (Vec2{1080, 1920}));

    struct Picture {
        const char* name;
        const char* sprite;
        Color color;
        bool preserveAspect;
        bool filled;
    };
    const Picture pictures[] = {
        {"logoImage", "element:7", {1, 1, 1, 1}, true, false},
        {"logoBarFrame", "ui:bar_frame", {0.06f, 0.03f, 0.13f, 0.6f}, false, false},
        {"logoProgressBar", "ui:bar_fill", Color::Rgba(255, 214, 64), false, true},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const Image* image = Node(p.name).GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite().key, p.sprite);
        ExpectColorNear(image->color(), p.color, p.name);
        EXPECT_EQ(image->preserveAspect(), p.preserveAspect);
        EXPECT_FALSE(image->raycastTarget());
        // Comparing two booleans checks both ways: the bar must be a Filled image, and the gem and
        // the frame must not be.
        EXPECT_EQ(image->type() == Image::Type::Filled, p.filled);
        if (p.filled) {
            EXPECT_EQ(image->fillMethod(), Image::FillMethod::Horizontal);
            // The bar has to start empty, since loading fills it from here.
            EXPECT_EQ(image->fillAmount(), 0.0f);
        }
    }

    const TextLabel* title = Node("logoTitle").GetComponent<TextLabel>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Merge Idle");
    EXPECT_EQ(title->fontSize(), 120);
    EXPECT_TRUE(title->bold());
    EXPECT_TRUE(title->bestFit());
    EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
    ExpectColorNear(title->color(), {1, 1, 1, 1}, "title");

    const Logo* logo = Node("Logo").GetComponent<Logo>();
    ASSERT_NE(logo, nullptr);
    // Compares addresses, not contents: the Logo component must point at the very components on
    // these nodes, or it would drive a bar or clip that is not the one on screen.
    EXPECT_EQ(logo->progressBar, Node("logoProgressBar").GetComponent<Image>());
    EXPECT_EQ(logo->animation, Node("logoImage").GetComponent<Animation>());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

TEST_F(LogoSceneTest, TheLogoPopsInWithItsTitleThenBreathes) {
    const Animation* animation = Node("logoImage").GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    const AnimationClip* clip = animation->GetClip(Logo::kLogoClip);
    ASSERT_NE(clip, nullptr);
    // The loop below calls sample directly, so the test stops here if the clip carries no
    // function.
    ASSERT_TRUE(clip->sample);
    EXPECT_FLOAT_EQ(clip->length, 0.6f);
    GameObject& gem = Node("logoImage");
    // The title is a separate node from the gem that sample is given, yet its alpha is read after
    // each call: one clip drives both.
    const TextLabel* title = Node("logoTitle").GetComponent<TextLabel>();
    // The pop ends at the load event (0.25 s): from 0.4 of its size it overshoots to about
    // 1.05 and settles at 1; then it swells and shrinks by 4 % at 12 radians a second.
    struct Case {
        float t, scale, titleAlpha;
    };
    // Title alpha is the time over 0.25, so 0.05 s gives 0.2. After the pop, scale is 1 + 0.04 *
    // sin(12 * (t - 0.25)): at 0.3 s that is 1 + 0.04 * sin(0.6), about 1.02259. The swing starts
    // from zero at the load event, so the scale does not jump where the pop ends.
    const Case cases[] = {
        {0, 0.4f, 0},  {0.05f, 0.82336f, 0.2f}, {0.125f, 1.0525f, 0.5f}, {0.2f, 1.02784f, 0.8f},
        {0.25f, 1, 1}, {0.3f, 1.02259f, 1},     {0.5f, 1.00564f, 1},
    };
    for (const Case& c : cases) {
        clip->sample(gem, c.t);
        // The pop's curve is the tween library's: within 0.1 % of the scale.
        EXPECT_NEAR(gem.transform()->localScale().x, c.scale, 1e-3f) << c.t;
        // Both axes must be exactly equal, with no tolerance, so the gem never looks stretched
        // while it pops or breathes.
        EXPECT_EQ(gem.transform()->localScale().y, gem.transform()->localScale().x) << c.t;
        EXPECT_NEAR(title->color().a, c.titleAlpha, 1e-6f) << c.t;
    }
}

}  // namespace
}  // namespace mi
