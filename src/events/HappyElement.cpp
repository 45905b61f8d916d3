/*
 * Pulses the icon and drifts the circles while the pickup is enabled, and kills those tweens on
 * disable. Its offer steps go to the shared offer functions with kHappyTime, which pairs
 * EventSchedule::HappyAttack with its message.
 */
#include "events/HappyElement.h"

#include "events/EventSchedule.h"
#include "events/OfferPickup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweener.h"

namespace mi {
namespace {

const offer::Kind kHappyTime{&EventSchedule::HappyAttack, "[Геймплей] [Оффер] Использован усилитель: HappyTime"};

}  // namespace

void HappyElement::OnEnable() {
    StartCoroutine(AnimCircles());
    Anim();
}

void HappyElement::OnDisable() {
    // The pulse loops without end and has the game object as its target, so this kill stops it.
    Tweener::Kill(gameObject());
    if (Transform* t = icon.Get()) Tweener::Kill(t);
    for (const Ref<Transform>& circle : circles) {
        if (Transform* t = circle.Get()) Tweener::Kill(t);
    }
}

void HappyElement::Anim() {
    Transform* t = icon.Get();
    if (t == nullptr) return;
    Tweener::Sequence()
        .Append(Tweener::Scale(t, bigSize, 0.5f))
        .Append(Tweener::Scale(t, normalSize, 0.5f))
        .SetLoops(-1, LoopType::Restart)
        .SetTarget(gameObject());
}

Routine HappyElement::AnimCircles() {
    while (gameObject()->activeInHierarchy() && !gameObject()->IsDestroying()) {
        const Vec3 centre = transform()->position();
        for (const Ref<Transform>& circle : circles) {
            Transform* t = circle.Get();
            if (t == nullptr) continue;
            // Each axis is drawn separately, so targets fill a square: radius 0.6 allows about
            // 0.85 at a corner.
            const float a = Random::Range(-1.0f, 1.0f);
            const float b = Random::Range(-1.0f, 1.0f);
            Tweener::Move(t, {centre.x + a * radius, centre.y + b * radius, centre.z}, time).SetEase(Ease::Linear);
        }
        // Waiting as long as the tween lasts lets one drift finish before the next starts.
        co_await WaitSeconds{time};
    }
}

void HappyElement::ShowRewarded() { offer::ShowRewarded(*this, kHappyTime); }

void HappyElement::HandleShowResult(ShowResult result) { offer::HandleShowResult(*this, result, kHappyTime); }

void HappyElement::Action() { offer::Claim(*this, kHappyTime); }

}  // namespace mi
