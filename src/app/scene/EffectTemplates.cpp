/*
 * Builds the particle effects that belong to the board: a template for the merge burst, and ready
 * objects for the touch trail and the spawn bar. The look comes from the style by effect name,
 * while the sprite is set afterwards from the key the caller passes and replaces the style's own.
 */
#include "app/scene/MainSceneParts.h"
#include "app/windows/UiStyle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "ui/DestroyParticleSystemEffect.h"

namespace mi {

// A missing name is logged and yields default settings, so callers always get something they can
// play.
ParticleSettings BoardEffect(const UiStyle& style, const std::string& name) {
    if (std::optional<ParticleSettings> settings = style.Effect(name)) return *settings;
    Log::ErrorF("style.json: effects has no '", name,
                "'; the board's effect plays with the plain particle defaults");
    return {};
}

Template MakeMergeEffectTemplate(const UiStyle& style, const std::string& spriteKey) {
    ParticleSettings sparks = BoardEffect(style, "mergeBurst");
    sparks.spriteKey = spriteKey;
    // The settings are captured by value, so the style is consulted once, here, and need not
    // outlive the template.
    return {"MergeEffect", [sparks](GameObject& root) {
                auto* fx = root.AddComponent<ParticleEffect>();
                fx->main = sparks;
                fx->sortingOrder = 30;
                // Gone once the last spark is out, however long the sparks are made to live.
                root.AddComponent<DestroyParticleSystemEffect>();
            }};
}

Ref<ParticleEffect> BuildTouchEffect(Runtime& rt, const UiStyle& style, const std::string& spriteKey) {
    GameObject* obj = rt.CreateObject("touchEffect");
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->main = BoardEffect(style, "touchTrail");
    fx->main.spriteKey = spriteKey;
    fx->sortingOrder = 40;
    return fx;
}

Ref<ParticleEffect> BuildSpawnBarEffect(Runtime& rt, const UiStyle& style, const std::string& spriteKey,
                                        Vec3 at) {
    GameObject* obj = rt.CreateObject("particleSystemSpawnBar");
    // `at` is a world position; the object has no parent.
    obj->transform()->SetPosition(at);
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->main = BoardEffect(style, "spawnBarBurst");
    fx->main.spriteKey = spriteKey;
    fx->sortingOrder = 40;
    return fx;
}

}  // namespace mi
