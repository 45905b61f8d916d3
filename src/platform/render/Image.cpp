#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/RectTransform.h"

namespace mi {

void Image::SetFillAmount(float amount) {
    Change(fillAmount_, std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f));
}

void Image::SetNativeSize() {
    RectTransform* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) {
        Log::ErrorF("Image on '", gameObject()->name, "' has no RectTransform to size");
        return;
    }
    if (sprite_.empty()) return;
    // Canvas units are pixels of art made at 100 pixels per unit, as nine-slice borders
    // are: art made at 50 per unit stands twice its pixels.
    const float ppu = sprite_.pixelsPerUnit > 0 ? sprite_.pixelsPerUnit : 100;
    rect->SetSizeDelta(sprite_.pixelSize * (100 / ppu));
}

}  // namespace mi
