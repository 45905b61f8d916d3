/*
 * Runs a drag as a small state machine driven by Update: with the pointer down it picks a body if
 * none is held and then moves it, and with the pointer up it releases. TryPick sets curObj, body_
 * and mass together, and Release uses them to restore the body before clearing both references. A
 * drag that ends by losing its object or by disabling the component goes through the same Release.
 */
#include "board/ObjectControl.h"

#include <algorithm>

#include "board/ObjectMerge.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace mi {
namespace {

// The first finger, or the mouse (which Input also reports as finger 0).
bool PrimaryPointer(Vec2& screen) {
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        screen = t.position;
        // A finger that has just lifted can still be reported with a position; its phase makes it
        // count as up, so the body is let go in that frame.
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    screen = Input::mousePosition().xy();
    return Input::GetMouseButton(0);
}

}  // namespace

void ObjectControl::Start() {
    objectMerge = gameObject()->GetComponent<ObjectMerge>();
    if (mode == ProjectMode::Project2D) {
        if (Camera* cam = ViewCamera()) cam->SetOrthographic(true);
    }
}

// The fallback is looked up on each call and not stored, so a camera assigned later takes over.
// The flag keeps the per-frame calls from filling the log.
Camera* ObjectControl::ViewCamera() {
    if (Camera* cam = _camera.Get()) return cam;
    Camera* fallback = Camera::main();
    if (!warnedNoCamera_) {
        Log::ErrorF("ObjectControl on '", gameObject()->name, "' has no camera; ",
                    fallback ? "using the main camera" : "and there is no main camera either");
        warnedNoCamera_ = true;
    }
    return fallback;
}

// All checks come before the first change, so a failed pick leaves nothing to undo. With no tags
// listed, nothing can be picked.
void ObjectControl::TryPick(Vec2 pointerWorld) {
    Collider2D* hit = Physics2D::OverlapPoint(pointerWorld);
    if (!hit) return;
    GameObject* obj = hit->gameObject();
    if (std::find(tags.begin(), tags.end(), obj->tag) == tags.end()) return;
    Rigidbody2D* rb = obj->GetComponent<Rigidbody2D>();
    if (!rb) return;
    curObj = obj->transform();
    body_ = rb;
    // Has to be read before SetMass, since Release gives this value back.
    mass = rb->mass();
    rb->SetMass(kHeldMass);
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    const Vec3 p = obj->transform()->position();
    obj->transform()->SetPosition({p.x, p.y + kLift, p.z});
}

void ObjectControl::Update() {
    Camera* cam = ViewCamera();
    if (!cam) return;
    Vec2 screen;
    if (!PrimaryPointer(screen)) {
        if (curObj || body_) Release();
        return;
    }
    const Vec3 onScreen = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Tried on every frame the pointer is down with nothing held, so a press that starts on empty
    // ground and slides onto a body still picks it up.
    if (!curObj) TryPick(onScreen.xy());
    Rigidbody2D* rb = body_.Get();
    Transform* held = curObj.Get();
    if (!rb || !held) {
        if (curObj || body_) Release();  // destroyed while held
        return;
    }
    if (mode == ProjectMode::Project2D) {
        rb->MovePosition(onScreen.xy());
        return;
    }
    const float cameraHeight = cam->transform()->position().y;
    const Vec3 below = cam->ScreenToWorldPoint({screen.x, screen.y, cameraHeight});
    // One unit of scroll at the default step of 5 raises the body by 5.
    const float height = held->position().y + Input::mouseScrollDelta().y * step;
    rb->MovePosition({below.x, height});
    const Vec3 p = held->position();
    // Only z changes here; x and y are written back as read, leaving them to MovePosition.
    held->SetPosition({p.x, p.y, below.z});
}

void ObjectControl::Release() {
    if (Rigidbody2D* rb = body_.Get()) {
        rb->SetFreezeRotation(false);
        rb->SetMass(mass);
        rb->SetGravityScale(1);
    }
    body_ = nullptr;
    curObj = nullptr;
}

void ObjectControl::OnDisable() {
    if (curObj || body_) Release();
}

}  // namespace mi
