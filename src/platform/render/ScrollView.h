#pragma once
// A clipped view over a larger content rect (the collection list). The view's own
// RectTransform is the viewport; the content is a child whose anchoredPosition scrolls.
// The content is expected anchored at the top-left of the viewport with a fixed size, as a
// list is; normalized positions follow the usual convention: vertical 1 = top, 0 = bottom;
// horizontal 0 = left, 1 = right.

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Versioned.h"

namespace mi {

class ScrollView final : public Component, public Versioned {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    // Canvas units moved per wheel notch.
    float scrollSensitivity = 60;

    Vec2 normalizedPosition() const;
    // Moves the content by a drag or wheel delta in canvas units (y up), kept in bounds.
    void ScrollBy(Vec2 delta);
    // How far the content can move on each axis (0 when it fits).
    Vec2 ScrollRange() const;

private:
    Vec2 ViewportSize() const;
};

}  // namespace mi
