/*
 * Holds a number within a range, optionally rounded, and tells listeners when it changes. Each
 * setter ends in Apply, which constrains the value first, so changing the range or the rounding
 * can also move the value and notify.
 */
#include "platform/render/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace mi {

float Slider::Constrain(float v) const {
    if (std::isnan(v)) v = minValue_;
    // Rounding comes before the clamp so the result can't leave the range: in 0..2.5, 2.6 rounds
    // to 3 and ends at 2.5.
    if (wholeNumbers_) v = std::round(v);
    return std::clamp(v, minValue_, maxValue_);
}

void Slider::Apply(float v, bool notify) {
    if (!Change(value_, Constrain(v)) || !notify) return;
    // A listener may add listeners; walk a copy.
    auto listeners = onValueChanged;
    // Each listener gets the value as it stands when called, so if one sets the slider, those
    // after it see the newer value.
    for (auto& l : listeners) {
        if (l) l(value_);
    }
}

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) {
        Log::Error("Slider range is not a number; kept as it was");
        return;
    }
    if (minValue > maxValue) {
        Log::ErrorF("Slider range ", minValue, "..", maxValue, " is reversed; swapped");
        std::swap(minValue, maxValue);
    }
    Change(minValue_, minValue);
    Change(maxValue_, maxValue);
    Apply(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    Change(wholeNumbers_, v);
    Apply(value_, true);
}

void Slider::SetValue(float v) { Apply(v, true); }

void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

float Slider::normalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) t = 0;
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace mi
