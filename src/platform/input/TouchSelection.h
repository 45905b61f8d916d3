#pragma once
// The touch-selection system: a component placed once in a scene. Each frame it reads
// the fingers from Input and
//   - on a finger going down, selects the topmost enabled Selectable whose collider holds
//     the finger's world point (see PickAt) and starts its SelectionDrag;
//   - while the finger moves, drags what it holds;
//   - when the finger lifts, makes the last drag step, then lifts the finger from its
//     selection, which deselects it (deselectOnUp).
// Create it before the game's components (the scene builder makes it first) so that its
// Update runs first and a frame's selections are in place before the game reads them.
// A finger that goes down on an interface control (a button, a window backdrop) selects
// nothing while ignoreStartedOverGui is set.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/input/Input.h"

namespace mi {

class Camera;
class Selectable;
class SelectionDrag;

class TouchSelection : public Component {
public:
    bool ignoreStartedOverGui = true;

    // The topmost selectable at a world point, or nullptr. Topmost: the highest
    // sortingOrder of a SpriteRenderer on the object or under it; then the one nearer the
    // camera (smaller z); then the one created last. A collider counts for the nearest
    // Selectable on its own object or above it.
    static Selectable* PickAt(Vec2 worldPoint);

    void Update() override;
    void OnDisable() override;

private:
    struct Hold {
        int fingerId;
        Ref<Selectable> selectable;
    };
    void FingerDown(int fingerId, Vec2 screen, Camera* cam);
    void FingerHeld(int fingerId, Vec2 screen, Camera* cam);
    void FingerUp(int fingerId, Vec2 screen, Camera* cam);
    void ReleaseAll();

    std::vector<Hold> holds_;
    // Lists of one frame, kept between frames for their storage (taken out while in use, so
    // a hook that reaches back in finds an empty one of its own).
    std::vector<int> vanished_;
    std::vector<Touch> touches_;
    std::vector<Ref<Selectable>> lifted_;
    bool warnedNoCamera_ = false;
};

}  // namespace mi
