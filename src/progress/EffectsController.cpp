#include "progress/EffectsController.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "progress/CollectionController.h"

namespace mi {
namespace {

void Show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.Get()) o->SetActive(shown);
}

}  // namespace

void EffectsController::Start() {
    collectionController = Ref<CollectionController>(FindObjectOfType<CollectionController>());
}

void EffectsController::Update() {
    if (isActivateEffect) {
        // Real time: the tutorial stops the clock under some of its windows, and an effect
        // frozen there would keep its dim, which takes every tap, over them for good.
        timeActiveEffect -= Time::unscaledDeltaTime;
        // Frame times add up with rounding errors: 0.2 s at 60 frames a second is 12 frames.
        if (timeActiveEffect <= Time::waitTolerance) {
            isActivateEffect = false;
            StartNextAction();
        }
        return;
    }
    if (!waiting_.empty()) StartNextWaiting();
}

void EffectsController::ActivateNewElementsStartEffect(int32_t numElement) {
    if (IsOpen(numElement) || IsWaiting(numElement)) return;
    if (CollectionController* collection = collectionController.Get()) collection->KeepDiscovery(numElement);
    waiting_.push_back(numElement);
    StartNextWaiting();
}

void EffectsController::StartTimer(float time, int32_t /*numAction*/) {
    isActivateEffect = true;
    timeActiveEffect = time;
}

void EffectsController::StartNextAction() {
    if (currentNumAction != 0) return;
    OpenNewElementWindow(currentNumElement);
    Show(newElementStartEffect, false);
}

void EffectsController::OpenNewElementWindow(int32_t /*numElement*/) {
    if (CollectionController* collection = collectionController.Get()) {
        collection->OpenNewCollectionElement(currentNumElement);
    }
    Show(blackBackGround, false);
}

bool EffectsController::IsOpen(int32_t rank) const {
    const CollectionController* collection = collectionController.Get();
    return collection != nullptr && collection->IsOpen(rank);
}

bool EffectsController::IsWaiting(int32_t rank) const {
    if (isActivateEffect && currentNumElement == rank) return true;
    return std::find(waiting_.begin(), waiting_.end(), rank) != waiting_.end();
}

void EffectsController::StartNextWaiting() {
    if (isActivateEffect) return;
    const CollectionController* collection = collectionController.Get();
    if (collection != nullptr && collection->IsNewElementWindowShown()) return;
    while (!waiting_.empty()) {
        const int32_t rank = waiting_.front();
        waiting_.pop_front();
        // Reached again meanwhile and announced already: nothing more to say.
        if (IsOpen(rank)) continue;
        Show(blackBackGround, true);
        Show(newElementStartEffect, true);
        currentNumElement = rank;
        currentNumAction = 0;
        StartTimer(kStartEffectSeconds, 0);
        return;
    }
}

}  // namespace mi
