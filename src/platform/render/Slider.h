#pragma once
// A value picked between a minimum and a maximum (the volume sliders). Every change of
// the value, however it came, tells the listeners the new value.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Versioned.h"

namespace mi {

class Slider final : public Component, public Versioned {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { Change(interactable_, v); }

    // A range given the wrong way round is swapped (and logged); the value is clamped into
    // the new range and the listeners hear of it if it moved.
    void SetRange(float minValue, float maxValue);
    void SetWholeNumbers(bool v);
    // Clamps into the range (rounds with wholeNumbers) and notifies when the value changed.
    void SetValue(float v);
    // The same without telling anyone (restoring a saved value into the control).
    void SetValueWithoutNotify(float v);
    // Position of the handle, 0 at the minimum and 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    std::vector<std::function<void(float)>> onValueChanged;

private:
    float Constrain(float v) const;
    void Apply(float v, bool notify);

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
};

}  // namespace mi
