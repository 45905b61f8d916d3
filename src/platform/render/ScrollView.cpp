/*
 * Scrolls a content rect inside a viewport by moving its anchoredPosition within the range by
 * which it exceeds the view. Sizes are measured afresh on each call, so a resize changes the range
 * at once.
 */
#include "platform/render/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/UiLayout.h"

namespace mi {

Vec2 ScrollView::ViewportSize() const {
    Rect r = ui::CanvasRect(gameObject(), Screen::size());
    return {r.width, r.height};
}

Vec2 ScrollView::ScrollRange() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    Rect r = ui::CanvasRect(c->gameObject(), Screen::size());
    Vec2 view = ViewportSize();
    return {std::max(0.0f, r.width - view.x), std::max(0.0f, r.height - view.y)};
}

Vec2 ScrollView::normalizedPosition() const {
    RectTransform* c = content.Get();
    if (!c) return {0, 1};
    Vec2 range = ScrollRange();
    Vec2 at = c->anchoredPosition();
    float h = range.x > 0 ? std::clamp(-at.x / range.x, 0.0f, 1.0f) : 0.0f;
    // Content moves up as the view goes down, so y runs from 0 at the top to range.y at the
    // bottom: with a range of 400, y 100 gives 0.75. Content that fits reports the top.
    float v = range.y > 0 ? std::clamp(1 - at.y / range.y, 0.0f, 1.0f) : 1.0f;
    return {h, v};
}

void ScrollView::ScrollBy(Vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 range = ScrollRange();
    Vec2 at = c->anchoredPosition();
    if (horizontal) at.x = std::clamp(at.x + delta.x, -range.x, 0.0f);
    if (vertical) at.y = std::clamp(at.y + delta.y, 0.0f, range.y);
    c->SetAnchoredPosition(at);
    MarkChanged();
}

}  // namespace mi
