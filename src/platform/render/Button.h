#pragma once
// A clickable interface control. What a click does is a binding with a name: the name of
// the operation it calls ("GameUI.OpenBonusWindow") and, for buttons that pass one, an
// int argument (the upgrade index). The name is how the driver and the tests find the
// button a player would press; the function is what actually runs.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Versioned.h"

namespace mi {

struct ClickBinding {
    std::string operation;
    std::optional<int> arg;
    std::function<void()> call;
};

class Button final : public Component, public Versioned {
public:
    // Tint multiplied into the button's graphic for each look.
    struct Colors {
        Color normal{1, 1, 1, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { Change(interactable_, v); }
    // Held down under a pointer right now; only the look depends on it.
    bool pressed() const { return pressed_; }
    void SetPressed(bool v) { Change(pressed_, v); }
    const Colors& colors() const { return colors_; }

    // The way out of its window: what the back key (Escape) presses.
    bool cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }

    void Bind(std::string operation, std::function<void()> call);
    void Bind(std::string operation, int arg, std::function<void()> call);
    const ClickBinding& binding() const { return binding_; }
    // Extra listeners run after the binding (a click sound, analytics).
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

    // For this many seconds of unscaled time after the button comes into view it takes no
    // click, and looks no different: a quick second click meant for the control that was
    // there does not go through a new one in the same place unread.
    float armDelay() const { return armDelay_; }
    void SetArmDelay(float seconds) { armDelay_ = seconds; }
    void OnEnable() override;

    // Shown (object active in the hierarchy, component enabled), interactable itself and
    // through every canvas group above it, not behind a group that lets input through, and
    // past its arm delay.
    bool IsClickable() const;
    // Runs the binding and the listeners when clickable; returns whether it ran.
    bool Click();
    Color CurrentTint() const;

    // The first clickable button bound to that operation (and, when given, that argument),
    // or nullptr; what a player could press right now.
    static Button* FindClickable(const std::string& operation, std::optional<int> arg = std::nullopt);

private:
    ClickBinding binding_;
    std::vector<std::function<void()>> listeners_;
    Colors colors_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool cancel_ = false;
    float armDelay_ = 0;
    double shownAt_ = 0;  // Time::unscaledTime when it came into view
};

}  // namespace mi
