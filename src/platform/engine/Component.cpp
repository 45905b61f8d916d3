/*
 * Keeps the enable hooks in pairs and passes coroutine calls to the runtime's scheduler with this
 * component as owner.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace mi {

Transform* Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled && owner_ != nullptr) owner_->runtime()->startsMayBeDue_ = true;
    // The new value is already stored, so a change made before Awake or on an inactive object runs
    // no hook here.
    if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enableCalled_) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return owner_->runtime()->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { owner_->runtime()->routines().Stop(handle); }

void Component::StopAllCoroutines() { owner_->runtime()->routines().StopOwnedBy(this); }

}  // namespace mi
