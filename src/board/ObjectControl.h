#pragma once
// Drags physics bodies with the primary pointer (the first finger or the left mouse
// button): a body under the pointer whose object carries one of `tags` is picked up,
// made nearly weightless, kept from turning and lifted a little, follows the pointer while
// it is held, and gets its mass, gravity and turning back when the pointer lets go.
// Which objects it serves is scene data; the board's elements are dragged by the touch
// selection instead, so the scene does not attach this to them by default.
//
// Project3D, for a camera looking down on a 3D board, has no 3D physics to cast into: the
// game has one 2D world, and our camera is orthographic along z, so the ray from the camera
// through the pointer is the line through the pointer's world x and y, and casting it is a
// point cast there. The body then follows the pointer's world x, takes the world z of the
// point at the camera's height below it (z is carried by the transform alone, as the 2D
// body has none), and its y is its height, raised by the scroll wheel times `step`.
// "Gravity off" is a gravity scale of 0 there too.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace mi {

class Camera;
class ObjectMerge;
class Rigidbody2D;
class Transform;

enum class ProjectMode { Project3D = 0, Project2D = 1 };

class ObjectControl : public Component {
public:
    // The mass a held body is given, and how far it is lifted when picked up.
    static constexpr float kHeldMass = 0.0001f;
    static constexpr float kLift = 0.5f;

    std::vector<std::string> tags;
    Ref<Camera> _camera;
    ProjectMode mode = ProjectMode::Project3D;
    float step = 5;
    Ref<Transform> curObj;
    float mass = 0;
    Ref<ObjectMerge> objectMerge;

    void Start() override;
    void Update() override;
    // A drag cut short by switching this off still hands the body its weight back.
    void OnDisable() override;

private:
    Camera* ViewCamera();
    void TryPick(Vec2 pointerWorld);
    void Release();

    Ref<Rigidbody2D> body_;
    bool warnedNoCamera_ = false;
};

}  // namespace mi
