/*
 * Keeps one offset from BeginDrag on and adds it to every later finger point while dragging_ is
 * set.
 */
#include "platform/input/SelectionDrag.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace mi {

void SelectionDrag::BeginDrag(Vec3 finger) {
    if (!isActiveAndEnabled()) return;
    Vec3 at = transform()->position();
    // Object at x 5, finger at 3: offset 2, so a finger at 4 puts it at 6.
    offset_ = {at.x - finger.x, at.y - finger.y};
    dragging_ = true;
}

void SelectionDrag::DragTo(Vec3 finger) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    Vec3 at = transform()->position();
    transform()->SetPosition({finger.x + offset_.x, finger.y + offset_.y, at.z});
}

void SelectionDrag::EndDrag() { dragging_ = false; }

}  // namespace mi
