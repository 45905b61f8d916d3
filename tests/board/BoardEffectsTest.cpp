// The board's particle effects as the scene builds them from the style's named effects:
// each with the settings and layer it has always had.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/scene/MainSceneParts.h"
#include "app/windows/UiStyle.h"
#include "board/BoardScene.h"
#include "events/BossController.h"
#include "events/PiggyElement.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/ParticleEffect.h"

namespace mi::test {
namespace {

using BoardEffectsTest = BoardScene;

// Compares the particle effects of the built board with a table of fixed settings, then checks
// what BoardEffect does with a name the style lacks. Effects are reached in two ways: templates
// are instantiated first and their copy inspected, while effects already in the scene are read in
// place. EffectOf and GlitterOf turn a missing object, child or component into null, which the
// loop reports as a failure under the case's name.
ParticleEffect* EffectOf(GameObject* obj) { return obj ? obj->GetComponent<ParticleEffect>() : nullptr; }

// Looks for the effect on a child called glitter, not on the object itself. Null is also a
// meaningful answer: the plain gift is expected to give it.
ParticleEffect* GlitterOf(GameObject* obj) {
    Transform* glitter = obj ? obj->transform()->Find("glitter") : nullptr;
    return glitter ? EffectOf(glitter->gameObject()) : nullptr;
}

TEST_F(BoardEffectsTest, EachEffectHasTheSettingsAndLayerItAlwaysHad) {
    Runtime& rt = *Runtime::Current();
    // A template's effect is checked on a fresh copy, which is what appears in play. The position
    // does not matter to the settings compared.
    auto made = [](const Template& t) { return Instantiate(t, {0, 0, 0}); };
    auto boss = [&rt]() -> BossController& {
        return *rt.Find("bossArena")->transform()->Find("boss")->gameObject()->GetComponent<BossController>();
    };
    const Color white{1, 1, 1, 1};
    struct Case {
        const char* name;
        // A function rather than a pointer, so an object is looked up or instantiated only when
        // its case runs, inside that case's trace. The lambdas refer to made and boss by
        // reference, so those must outlive the table.
        std::function<ParticleEffect*()> effect;
        // Filled by position, so the table's rows depend on the order of the fields in
        // ParticleSettings; inserting or moving a field there means reordering each row. The rows
        // come in two kinds: bursts with a rate of 0, and looping effects with a burst of 0. The
        // touch trail, at 30 a second living 0.4 s, keeps about 12 particles alive, well under its
        // cap of 40.
        ParticleSettings expected;
        // Kept beside the settings because the layer belongs to the ParticleEffect component, not
        // to ParticleSettings.
        int sortingOrder;
    };
    // duration, looping, burst, rate, lifetime, colour, size, speed, fade out, play on awake, most, sprite
    const Case cases[] = {
        {"merge burst",
         [&] { return EffectOf(made(board().mergeEffect)); },
         {0.3f, false, 24, 0, 0.6f, Color::Rgba(255, 230, 120), 0.25f, 3, true, true, 200, "fx:merge"},
         30},
        {"touch trail",
         [&] { return board().touchEffect.Get(); },
         {1, true, 0, 30, 0.4f, white, 0.15f, 0.4f, true, false, 40, "fx:touch"},
         40},
        {"spawn bar burst",
         [&] { return spawnBar().particleSystemSpawnBar.Get(); },
         {0.2f, false, 12, 0, 0.5f, white, 0.1f, 2, true, false, 200, "fx:touch"},
         40},
        {"glittering gift",
         [&] { return GlitterOf(made(schedule().specialElements.at(1))); },
         {1, true, 0, 6, 0.9f, Color::Rgba(255, 225, 110), 0.22f, 0.7f, true, true, 12, "fx:dot"},
         13},
        {"magnet offer",
         [&] { return GlitterOf(made(schedule().happyObject.at(1))); },
         {1, true, 0, 6, 0.9f, Color::Rgba(140, 200, 255), 0.22f, 0.7f, true, true, 12, "fx:dot"},
         13},
        {"piggy burst",
         [&] { return EffectOf(schedule().piggyObject->effect.Get()); },
         {0.2f, false, 18, 0, 0.8f, white, 0.45f, 4, true, true, 200, "element:0"},
         36},
        {"boss strike",
         [&] { return EffectOf(made(boss().strikeEffect)); },
         {0.2f, false, 18, 0, 0.45f, Color::Rgba(255, 190, 70), 0.3f, 4, true, true, 200, "fx:merge"},
         131},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParticleEffect* fx = c.effect();
        // Stops the whole test, not just this case, because the lines below read through the
        // pointer.
        ASSERT_NE(fx, nullptr);
        const ParticleSettings& got = fx->main;
        const ParticleSettings& want = c.expected;
        // Values are compared exactly, so a number in the style must round to the same float as
        // the literal in the table.
        EXPECT_EQ(got.duration, want.duration);
        EXPECT_EQ(got.looping, want.looping);
        EXPECT_EQ(got.burstCount, want.burstCount);
        EXPECT_EQ(got.rateOverTime, want.rateOverTime);
        EXPECT_EQ(got.startLifetime, want.startLifetime);
        EXPECT_EQ(got.startColor, want.startColor);
        EXPECT_EQ(got.startSize, want.startSize);
        EXPECT_EQ(got.startSpeed, want.startSpeed);
        EXPECT_EQ(got.fadeOut, want.fadeOut);
        EXPECT_EQ(got.playOnAwake, want.playOnAwake);
        EXPECT_EQ(got.maxParticles, want.maxParticles);
        EXPECT_EQ(got.spriteKey, want.spriteKey);
        EXPECT_EQ(fx->sortingOrder, c.sortingOrder);
    }
    // The plain gift has no glitter.
    EXPECT_EQ(GlitterOf(made(schedule().specialElements.at(0))), nullptr);
    EXPECT_EQ(CountErrorsContaining("style.json"), 0);
}

// Needs no scene, so it uses a plain TEST and sets up the log itself. The style holds one effect;
// asking for that one first shows that a known name logs nothing, so the single error counted
// later must come from the missing name.
TEST(BoardEffectTest, ANameTheStyleLacksIsReportedAndPlaysWithThePlainDefaults) {
    Log::SetQuiet(true);
    Log::ClearErrors();
    const UiStyle style = UiStyle::FromJson({{"effects", {{"mergeBurst", {{"burst", 5}}}}}}, "style.json");
    // The style gives only burst for this effect, so a partial entry is enough and is no error.
    EXPECT_EQ(BoardEffect(style, "mergeBurst").burstCount, 5);
    EXPECT_TRUE(Log::Errors().empty());
    const ParticleSettings fallback = BoardEffect(style, "bossStrike");
    // Default-constructed settings serve as the expected fallback, so the check follows the struct
    // if its defaults change.
    const ParticleSettings plain;
    EXPECT_EQ(fallback.burstCount, plain.burstCount);
    EXPECT_EQ(fallback.startLifetime, plain.startLifetime);
    EXPECT_EQ(fallback.spriteKey, plain.spriteKey);
    ASSERT_EQ(Log::Errors().size(), 1u);
    // The report must quote the missing name, so that a reader of the log can tell which effect to
    // look for in the style.
    EXPECT_NE(Log::Errors()[0].find("'bossStrike'"), std::string::npos) << Log::Errors()[0];
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace mi::test
