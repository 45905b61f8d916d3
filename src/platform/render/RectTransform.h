#pragma once
// Layout of an interface object under a Canvas, in canvas units with y pointing up (0 is
// the bottom of the parent). The object's Transform still counts: its local x and y add to
// anchoredPosition (so a shake tween moves a button) and its local scale scales the rect
// and everything under it about the pivot (so a punch tween pulses it).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Versioned.h"

namespace mi {

// Axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

class RectTransform final : public Component, public Versioned {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchors(Vec2 min, Vec2 max) {
        Change(anchorMin_, min);
        Change(anchorMax_, max);
    }
    void SetPivot(Vec2 v) { Change(pivot_, v); }
    void SetAnchoredPosition(Vec2 v) { Change(anchoredPosition_, v); }
    void SetSizeDelta(Vec2 v) { Change(sizeDelta_, v); }

    // Anchors stretched over the whole parent with no margin.
    void Stretch() {
        SetAnchors({0, 0}, {1, 1});
        SetSizeDelta({0, 0});
        SetAnchoredPosition({0, 0});
    }

    // This rect placed in a parent rect, before this object's own scale.
    Rect RectIn(const Rect& parent) const;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace mi
