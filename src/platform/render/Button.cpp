#include "platform/render/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Canvas.h"

namespace mi {

void Button::Bind(std::string operation, std::function<void()> call) {
    binding_ = {std::move(operation), std::nullopt, std::move(call)};
}

void Button::Bind(std::string operation, int arg, std::function<void()> call) {
    binding_ = {std::move(operation), arg, std::move(call)};
}

void Button::OnEnable() { shownAt_ = Time::unscaledTime; }

bool Button::IsClickable() const {
    const GameObject* obj = gameObject();
    if (!obj || obj->IsDestroying() || !isActiveAndEnabled() || !interactable_) return false;
    if (Time::unscaledTime - shownAt_ < armDelay_) return false;
    return CanvasGroup::EffectiveInteractable(obj) && CanvasGroup::EffectiveBlocksRaycasts(obj);
}

bool Button::Click() {
    if (!IsClickable()) return false;
    // A click may hide, rebind or destroy this button; run copies so that is safe.
    std::function<void()> call = binding_.call;
    std::vector<std::function<void()>> listeners = listeners_;
    // A button with no binding yet only shows its press; one named for an operation that
    // has nothing behind it is a wiring mistake worth a line.
    if (call) {
        call();
    } else if (!binding_.operation.empty()) {
        Log::ErrorF("button '", gameObject()->name, "' bound to '", binding_.operation,
                    "' has nothing to call");
    }
    for (auto& l : listeners) {
        if (l) l();
    }
    return true;
}

Color Button::CurrentTint() const {
    if (!interactable_ || !CanvasGroup::EffectiveInteractable(gameObject())) return colors_.disabled;
    return pressed_ ? colors_.pressed : colors_.normal;
}

Button* Button::FindClickable(const std::string& operation, std::optional<int> arg) {
    for (Button* b : FindObjectsOfType<Button>()) {
        if (b->binding_.operation != operation) continue;
        if (arg && b->binding_.arg != arg) continue;
        if (b->IsClickable()) return b;
    }
    return nullptr;
}

}  // namespace mi
