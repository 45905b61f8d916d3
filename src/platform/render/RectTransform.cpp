/*
 * Places a rect in its parent from anchors, pivot, offset and the Transform's local position.
 */
#include "platform/render/RectTransform.h"

#include "platform/engine/Transform.h"

namespace mi {

Rect RectTransform::RectIn(const Rect& parent) const {
    Vec2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    Vec2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    Vec2 size{hi.x - lo.x + sizeDelta_.x, hi.y - lo.y + sizeDelta_.y};
    Vec3 local = transform()->localPosition();
    Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot_.x + anchoredPosition_.x + local.x,
                 lo.y + (hi.y - lo.y) * pivot_.y + anchoredPosition_.y + local.y};
    // Parent width 400, anchors and pivot 0.5, sizeDelta 100: the pivot lands at 200, so x is 150.
    return {pivotAt.x - pivot_.x * size.x, pivotAt.y - pivot_.y * size.y, size.x, size.y};
}

}  // namespace mi
