#include "platform/input/Selectable.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace mi {

bool Selectable::IsSelectedBy(int fingerId) const {
    return std::find(fingers_.begin(), fingers_.end(), fingerId) != fingers_.end();
}

bool Selectable::BecomeSelected() {
    if (selected_) return true;
    selected_ = true;
    // Listeners may deselect or destroy; walk copies and stop once the selection is gone.
    auto listeners = onSelect;
    for (auto& l : listeners) {
        if (l) l();
        if (!selected_) return false;
    }
    OnSelect();
    return selected_;
}

bool Selectable::Select(int fingerId) {
    if (!isActiveAndEnabled() || gameObject()->IsDestroying()) return false;
    if (!IsSelectedBy(fingerId)) fingers_.push_back(fingerId);
    if (!BecomeSelected()) return false;
    return IsSelectedBy(fingerId);
}

bool Selectable::Select() {
    if (!isActiveAndEnabled() || gameObject()->IsDestroying()) return false;
    return BecomeSelected();
}

void Selectable::FingerUp(int fingerId) {
    auto it = std::find(fingers_.begin(), fingers_.end(), fingerId);
    if (it == fingers_.end()) return;
    fingers_.erase(it);
    auto listeners = onSelectUp;
    for (auto& l : listeners) {
        if (l) l(fingerId);
    }
    if (deselectOnUp && fingers_.empty()) Deselect();
}

void Selectable::Deselect() {
    if (!selected_) return;
    selected_ = false;
    fingers_.clear();
    auto listeners = onDeselect;
    for (auto& l : listeners) {
        if (l) l();
    }
    OnDeselect();
}

void Selectable::OnDisable() {
    // An object being destroyed (or a scene being torn down) lets go silently: the game's
    // deselect hook would act on a board that is going away.
    if (gameObject()->IsDestroying()) {
        selected_ = false;
        fingers_.clear();
        return;
    }
    Deselect();
}

}  // namespace mi
