#pragma once
// Moves a selected object with the finger that holds it, keeping the offset between the
// finger and the object's position at the moment it was picked up, so the object does not
// jump under the fingertip. World z is kept. TouchSelection drives it; switching it off
// leaves the object where it is while it stays selected.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mi {

class SelectionDrag : public Component {
public:
    // Called by TouchSelection with the finger's world point.
    void BeginDrag(Vec3 fingerWorld);
    void DragTo(Vec3 fingerWorld);
    void EndDrag();

private:
    Vec2 offset_;
    bool dragging_ = false;
};

}  // namespace mi
