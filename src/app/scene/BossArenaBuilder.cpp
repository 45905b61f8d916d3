/*
 * Builds the world of the swipe fight under one root object: a curtain, the boss with its picture
 * and hit clip, and the blade. Sizes, positions and fight values come from the config, and drawing
 * orders are offsets from its one base order. The strike effect, the trail and the hit clip are
 * stored as functions that run after the build, so they capture copies or a Ref, never a reference
 * to a local. The caller receives the boss and the blade and fills in what is left unset, such as
 * the health bar.
 */
#include <cmath>

#include "app/scene/BossFightParts.h"
#include "app/scene/MainSceneParts.h"
#include "events/Blade.h"
#include "events/BladeTrail.h"
#include "events/BossController.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweener.h"

namespace mi {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// The curtain's art is 108 x 192 pixels; at 100 pixels a unit and this scale it covers a
// world 21.6 x 38.4 units, twice the screen, so no edge shows at any window shape.
constexpr float kCurtainScale = 2;

// A hit: a burst of hot sparks and a flash that pops up and fades where the blade struck.
Template MakeStrikeEffectTemplate(const ParticleSettings& sparks, int sortingOrder) {
    return {"strikeEffect", [sparks, sortingOrder](GameObject& root) {
                Runtime& rt = *root.runtime();
                auto* fx = root.AddComponent<ParticleEffect>();
                fx->main = sparks;
                // One above the flash, so the sparks draw over it.
                fx->sortingOrder = sortingOrder + 1;

                GameObject* flashObj = rt.CreateObject("flash", root.transform());
                flashObj->transform()->SetLocalScale({0.5f, 0.5f, 1});
                auto* flash = flashObj->AddComponent<SpriteRenderer>();
                flash->SetSprite(Sprite("strike", {160, 160}));
                flash->SetSortingOrder(sortingOrder);
                // The flash grows from 0.5 to 1.1 in 0.25 seconds, and OutBack carries it a little
                // past 1.1 before it settles. The fade waits 0.1 seconds, so the flash is seen at
                // full strength first, and ends at 0.45.
                Tweener::Scale(flashObj->transform(), 1.1f, 0.25f).SetEase(Ease::OutBack);
                Tweener::Fade(flash, 0, 0.35f).SetDelay(0.1f);
                // A spark born at the very end of the burst still has its whole lifetime to live,
                // hence the sum. The flash hangs under the same root, so a sum below 0.45 seconds
                // would cut its fade short.
                rt.Destroy(&root, fx->main.duration + fx->main.startLifetime);
            }};
}

Template MakeBladeTrailTemplate(float life, int sortingOrder) {
    return {"bladeTrail", [life, sortingOrder](GameObject& root) {
                auto* trail = root.AddComponent<BladeTrail>();
                trail->life = life;
                trail->sortingOrder = sortingOrder;
            }};
}

// The boss flinches when cut: it swells, flushes red and shakes, then settles.
AnimationClip BossHitClip(Ref<SpriteRenderer> picture, float baseScale) {
    AnimationClip clip;
    clip.name = "BossHit";
    clip.length = 0.3f;
    const float length = clip.length;
    // The length is copied because the clip itself is a local. The picture is held by a Ref, so a
    // sample taken after the sprite is gone does nothing.
    clip.sample = [picture, baseScale, length](GameObject&, float time) {
        SpriteRenderer* sprite = picture.Get();
        if (sprite == nullptr) return;
        // A late frame is held at the end pose, where the scale is back to the base, the offset is
        // 0 and the colour is white. Unclamped, 0.36 seconds would give t = 1.2 and a negative
        // pulse, shrinking the boss below its base size.
        const float t = std::fmin(time / length, 1.0f);
        const float pulse = std::sin(kPi * t);
        // The pulse rises from 0 to 1 and back. Halfway, at 0.15 seconds, the scale is 1.12 times
        // the base and green and blue are down to 0.5.
        const float s = baseScale * (1 + 0.12f * pulse);
        Transform* tr = sprite->transform();
        tr->SetLocalScale({s, s, 1});
        // Three full swings to the sides, their reach shrinking from 0.15 units to 0. This
        // overwrites the local position, so the picture has to rest at its parent's origin.
        tr->SetLocalPosition({0.15f * std::sin(6 * kPi * t) * (1 - t), 0, 0});
        sprite->SetColor({1, 1 - 0.5f * pulse, 1 - 0.5f * pulse, 1});
    };
    return clip;
}

}  // namespace

BossArena BuildBossArena(Runtime& rt, Transform* parent, const BossFightConfig& c, const UiStyle& style) {
    BossArena arena;
    GameObject* root = rt.CreateObject("bossArena", parent);

    // Over the board, which stays where it is under the fight.
    GameObject* curtainObj = rt.CreateObject("curtain", root->transform());
    curtainObj->transform()->SetLocalScale({kCurtainScale, kCurtainScale, 1});
    auto* curtain = curtainObj->AddComponent<SpriteRenderer>();
    curtain->SetSprite(Sprite("fx:arena", {108, 192}, 10));
    curtain->SetSortingOrder(c.sortingOrder);

    GameObject* bossObj = rt.CreateObject("boss", root->transform());
    bossObj->transform()->SetLocalPosition({c.bossPosition.x, c.bossPosition.y, 0});
    auto* collider = bossObj->AddComponent<CircleCollider2D>();
    collider->isTrigger = true;
    collider->radius = c.bossColliderRadius;
    // The picture is a child so that the hit clip can scale and shake it while the collider on the
    // boss object keeps its size and place.
    GameObject* pictureObj = rt.CreateObject("picture", bossObj->transform());
    auto* picture = pictureObj->AddComponent<SpriteRenderer>();
    // The config gives world units and the sprite takes pixels, 100 to a unit: a size of 4 becomes
    // 400 pixels.
    const float pixels = c.bossSize * 100;
    picture->SetSprite(Sprite("boss", {pixels, pixels}));
    picture->SetSortingOrder(c.sortingOrder + 10);
    auto* hit = bossObj->AddComponent<Animation>();
    // Otherwise the boss would flinch on appearing, before any cut.
    hit->playAutomatically = false;
    hit->AddClip(BossHitClip(Ref<SpriteRenderer>(picture), 1));
    auto* boss = bossObj->AddComponent<BossController>();
    boss->maxHealth = c.maxHealth;
    boss->health = c.maxHealth;
    boss->bossDamagePerSwipe = c.bossDamagePerSwipe;
    boss->bossRewardPersent = c.bossRewardPersent;
    boss->strikeScatterStep = c.strikeScatterStep;
    boss->animation = hit;
    boss->strikeEffect = MakeStrikeEffectTemplate(BoardEffect(style, "bossStrike"), c.sortingOrder + 30);

    GameObject* bladeObj = rt.CreateObject("blade", root->transform());
    bladeObj->tag = BossController::kBladeTag;
    auto* body = bladeObj->AddComponent<Rigidbody2D>();
    // Kinematic, so code moves the blade and forces do not. The boss has only a collider, which
    // makes this the one body of the pair.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* edge = bladeObj->AddComponent<CircleCollider2D>();
    edge->isTrigger = true;
    edge->radius = c.bladeRadius;
    auto* blade = bladeObj->AddComponent<Blade>();
    blade->rb = body;
    blade->circleCollider = edge;
    // Read once, at build time, so the main camera has to exist before the arena is built.
    blade->cam = Camera::main();
    blade->minCuttingVelocity = c.minCuttingVelocity;
    blade->bladeTrailTemplate = MakeBladeTrailTemplate(c.trailLife, c.sortingOrder + 20);

    arena.boss = boss;
    arena.blade = blade;
    return arena;
}

}  // namespace mi
