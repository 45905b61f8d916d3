/*
 * Sets up three particle effects with fixed looks and a sprite chosen by the caller. The merge
 * effect is a template, whose function adds the components to whatever root it is handed, while
 * the touch and spawn bar effects are created in the runtime at once and returned as references.
 * Merge and spawn bar are bursts; the touch effect loops.
 */
#include "app/scene/MainSceneParts.h"
#include "platform/engine/Runtime.h"
#include "ui/DestroyParticleSystemEffect.h"

namespace mi {

Template MakeMergeEffectTemplate(const std::string& spriteKey) {
    // The key is captured by value, as the function can run long after the argument is gone.
    return {"MergeEffect", [spriteKey](GameObject& root) {
                auto* fx = root.AddComponent<ParticleEffect>();
                fx->main.duration = 0.3f;
                fx->main.burstCount = 24;
                fx->main.rateOverTime = 0;
                fx->main.startLifetime = 0.6f;
                fx->main.startSpeed = 3;
                fx->main.startSize = 0.25f;
                fx->main.startColor = Color::Rgba(255, 230, 120);
                fx->main.playOnAwake = true;
                fx->main.spriteKey = spriteKey;
                fx->sortingOrder = 30;
                // Gone once the last spark is out, however long the sparks are made to live.
                root.AddComponent<DestroyParticleSystemEffect>();
            }};
}

Ref<ParticleEffect> BuildTouchEffect(Runtime& rt, const std::string& spriteKey) {
    GameObject* obj = rt.CreateObject("touchEffect");
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->main.looping = true;
    // 30 a second living 0.4 seconds is about 12 at a time, well under the cap of 40.
    fx->main.rateOverTime = 30;
    fx->main.startLifetime = 0.4f;
    fx->main.startSpeed = 0.4f;
    fx->main.startSize = 0.15f;
    fx->main.maxParticles = 40;
    fx->main.spriteKey = spriteKey;
    fx->sortingOrder = 40;
    return fx;
}

Ref<ParticleEffect> BuildSpawnBarEffect(Runtime& rt, const std::string& spriteKey, Vec3 at) {
    GameObject* obj = rt.CreateObject("particleSystemSpawnBar");
    obj->transform()->SetPosition(at);
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->main.duration = 0.2f;
    fx->main.burstCount = 12;
    // With no steady rate, the particles come from the burst alone.
    fx->main.rateOverTime = 0;
    fx->main.startLifetime = 0.5f;
    fx->main.startSpeed = 2;
    fx->main.spriteKey = spriteKey;
    fx->sortingOrder = 40;
    return fx;
}

}  // namespace mi
