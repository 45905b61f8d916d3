/*
 * Places the finger against its target and pulses it for as long as it is enabled. The place is
 * worked out in OnEnable alone, so a target that moves later is not followed until the finger is
 * shown again.
 */
#include "progress/PointingFinger.h"

#include "platform/engine/Transform.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/UiLayout.h"
#include "platform/tween/Tweener.h"

namespace mi {

void PointingFinger::OnEnable() {
    StandByTarget();
    // Ends any earlier pulse, which loops forever, before a new one starts from full size.
    Tweener::Kill(transform());
    transform()->SetLocalScale({1, 1, 1});
    Tweener::Sequence()
        .Append(Tweener::Scale(transform(), kPulseScale, kHalfPulseSeconds).SetEase(Ease::InOutQuad))
        .Append(Tweener::Scale(transform(), 1.0f, kHalfPulseSeconds).SetEase(Ease::InOutQuad))
        .SetLoops(-1, LoopType::Restart)
        .SetUpdate(UpdateType::Normal, true);
}

void PointingFinger::OnDisable() {
    Tweener::Kill(transform());
    transform()->SetLocalScale({1, 1, 1});
}

void PointingFinger::StandByTarget() {
    const GameObject* aim = target.Get();
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (aim == nullptr || rect == nullptr) return;
    const Vec2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    const Rect at = ui::CanvasRect(aim, screen);
    // Half of each height makes the edges touch: a target 100 high and a finger 60 high put the
    // centres 80 apart.
    const float reach = at.height / 2 + rect->sizeDelta().y / 2;
    const Vec2 centre = at.center();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({centre.x, side == Side::Above ? centre.y + reach : centre.y - reach});
}

}  // namespace mi
