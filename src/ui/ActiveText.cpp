/*
 * Runs an endless coroutine that moves the label's alpha towards a target and swaps the target
 * between 1 and 0 on arrival.
 */
#include "ui/ActiveText.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Text.h"

namespace mi {

void ActiveText::OnEnable() { StartCoroutine(Blink()); }

Routine ActiveText::Blink() {
    const Ref<TextLabel> label(gameObject()->GetComponent<TextLabel>());
    if (label.Get() == nullptr) co_return;
    Color color = label->color();
    float target = 1;
    for (;;) {
        // Fetched again each frame, since the label may be destroyed between frames.
        TextLabel* text = label.Get();
        if (text == nullptr) co_return;
        const float step = Time::deltaTime;
        color.a = color.a < target ? std::min(target, color.a + step) : std::max(target, color.a - step);
        text->SetColor(color);
        // Exact comparison works because min and max land the last step precisely on target.
        if (color.a == target) target = target == 1 ? 0.0f : 1.0f;
        co_await NextFrame{};
    }
}

}  // namespace mi
