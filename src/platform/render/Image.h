#pragma once
// A picture under a Canvas, laid out by the RectTransform on the same object. A filled
// image shows only fillAmount of itself, cut along its fill method (life bars, spawn bar).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Versioned.h"

namespace mi {

class Image final : public Component, public Versioned {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& s) { Change(sprite_, s); }
    Color color() const { return color_; }
    void SetColor(Color c) { Change(color_, c); }
    void SetAlpha(float a) { Change(color_, Color{color_.r, color_.g, color_.b, a}); }
    Type type() const { return type_; }
    void SetType(Type t) { Change(type_, t); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { Change(fillMethod_, m); }
    // Fill from the right (horizontal) or the top (vertical) instead of left / bottom.
    bool fillFromEnd() const { return fillFromEnd_; }
    void SetFillFromEnd(bool v) { Change(fillFromEnd_, v); }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not a number counts as empty.
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { Change(preserveAspect_, v); }
    // Counts for input: a click on it does not fall through to what lies below.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { Change(raycastTarget_, v); }

    // Sizes the RectTransform of this object to the sprite's native pixels.
    void SetNativeSize();

private:
    Sprite sprite_;
    Color color_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    bool fillFromEnd_ = false;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
};

}  // namespace mi
