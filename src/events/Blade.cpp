#include "events/Blade.h"

#include "events/BladeTrail.h"
#include "events/BossFight.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace mi {

void Blade::Awake() {
    if (!rb) rb = Ref<Rigidbody2D>(gameObject()->GetComponent<Rigidbody2D>());
    if (!circleCollider) circleCollider = Ref<CircleCollider2D>(gameObject()->GetComponent<CircleCollider2D>());
    SwitchCollider(false);
}

void Blade::Update() {
    if (Input::GetMouseButtonDown(0)) {
        StartCutting();
    } else if (Input::GetMouseButtonUp(0)) {
        StopCutting();
    }
    if (isCutting) UpdateCut();
}

void Blade::OnDisable() {
    if (isCutting) StopCutting();
}

Vec2 Blade::PointerWorld() const {
    Camera* camera = cam.Get();
    if (camera == nullptr) camera = Camera::main();
    if (camera == nullptr) return previousPosition;
    // The blade cuts in the plane of the world's pictures, wherever the camera stands.
    Vec3 screen = Input::mousePosition();
    screen.z = -camera->transform()->position().z;
    return camera->ScreenToWorldPoint(screen).xy();
}

void Blade::MoveTo(Vec2 p) {
    if (Rigidbody2D* body = rb.Get()) {
        body->SetPosition(p);
    } else {
        transform()->SetPosition({p.x, p.y, transform()->position().z});
    }
}

void Blade::SwitchCollider(bool on) {
    if (CircleCollider2D* collider = circleCollider.Get()) collider->SetEnabled(on);
}

void Blade::StartCutting() {
    isCutting = true;
    // The blade only exists while the fight shows: its first touch starts the fight's clock.
    if (BossFight* fight = BossFight::Instance()) fight->StartBossClock();
    previousPosition = PointerWorld();
    // The blade is at the finger before its trail starts, so the trail does not streak in
    // from where the last swipe ended.
    MoveTo(previousPosition);
    if (bladeTrailTemplate) {
        currentBladeTrail = Ref<GameObject>(Instantiate(bladeTrailTemplate, transform()->position(), {}, transform()));
    }
    SwitchCollider(false);
}

void Blade::UpdateCut() {
    const Vec2 p = PointerWorld();
    MoveTo(p);
    // Distance times frame time, as the game has always measured it: a quicker frame needs
    // a longer stroke to cut.
    const float measure = (p - previousPosition).Length() * Time::deltaTime;
    SwitchCollider(measure >= minCuttingVelocity);
    previousPosition = p;
}

void Blade::StopCutting() {
    isCutting = false;
    if (GameObject* trail = currentBladeTrail.Get()) {
        // The trail stays where the finger left it and fades out, still in the fight's
        // world, so it goes when the fight closes rather than streak over the board.
        trail->transform()->SetParent(transform()->parent(), true);
        if (auto* look = trail->GetComponent<BladeTrail>()) look->Release(kTrailAfterLift);
        Destroy(trail, kTrailAfterLift);
    }
    currentBladeTrail = nullptr;
    SwitchCollider(false);
}

}  // namespace mi
