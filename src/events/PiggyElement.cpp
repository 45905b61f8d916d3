/*
 * Wobbles the piggy while it is enabled and turns a tap into a burst, a one-second wait and a
 * rewarded advertisement. The burst is detached for that second, and GatherEffect takes it back
 * whether the wait runs out or the piggy is disabled first.
 */
#include "events/PiggyElement.h"

#include "events/EventSchedule.h"
#include "events/Wobble.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"

namespace mi {

void PiggyElement::OnDisable() {
    Tweener::Kill(gameObject());
    if (Transform* t = icon.Get()) Tweener::Kill(t);
    // A burst left in the air by a tap whose wait was cut short comes home.
    GatherEffect();
}

void PiggyElement::Anim() {
    Transform* t = icon.Get();
    if (t == nullptr) return;
    Wobble(t, rot, rotTime, yScaleUp, yScaleBase, gameObject());
}

// The burst stays where the piggy was caught while the piggy flies on.
Routine PiggyElement::ShowRewarded() {
    if (GameObject* burst = effect.Get()) {
        burst->transform()->SetParent(nullptr, true);
        burst->SetActive(true);
    }
    co_await WaitSeconds{1};
    if (AdService::IsReady(kRewardedPlacement)) {
        // The view can outlast the piggy, so the callback holds a Ref and does nothing once it is
        // gone.
        const Ref<PiggyElement> self(this);
        AdService::Show(kRewardedPlacement, [self](ShowResult result) {
            if (PiggyElement* piggy = self.Get()) piggy->HandleShowResult(result);
        });
    }
    GatherEffect();
}

void PiggyElement::GatherEffect() {
    GameObject* burst = effect.Get();
    if (burst == nullptr || gameObject() == nullptr) return;
    burst->SetActive(false);
    // A burst still on the piggy is only hidden; a detached one also returns to local zero.
    if (burst->transform()->parent() != transform()) {
        burst->transform()->SetParent(transform(), false);
        burst->transform()->SetLocalPosition({});
    }
}

void PiggyElement::HandleShowResult(ShowResult result) {
    if (result != ShowResult::Finished) return;
    Action();
    Analytics::ReportEvent("[Геймплей] [Оффер] Использован усилитель: Piggy");
}

void PiggyElement::Action() {
    if (EventSchedule* schedule = EventSchedule::Instance()) schedule->PiggyAttack();
    // Deactivating leads to OnDisable, which ends the wobble and gathers the burst.
    gameObject()->SetActive(false);
}

}  // namespace mi
