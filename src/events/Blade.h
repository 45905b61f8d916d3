#pragma once
// The swipe blade: a small trigger that follows the finger while it is down and cuts only
// while it moves. The movement measure is the distance since the last frame times the
// frame time; while it is below minCuttingVelocity the collider is off, so a finger held
// still cuts nothing, and each time the collider comes back on over the boss (or the blade
// enters it) the boss takes a new hit. A trail follows the finger and stays behind, fading,
// after the lift.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace mi {

class Blade : public Component {
public:
    // How long a trail left behind by a lifted finger stays, fading, before it is gone.
    static constexpr float kTrailAfterLift = 2;

    Template bladeTrailTemplate;
    float minCuttingVelocity = 0.001f;
    bool isCutting = false;
    Vec2 previousPosition;
    Ref<GameObject> currentBladeTrail;
    Ref<Rigidbody2D> rb;
    Ref<Camera> cam;
    Ref<CircleCollider2D> circleCollider;

    void Awake() override;
    void Update() override;
    // The fight closing under a finger still down ends the swipe as a lift would, so the
    // next fight does not start with a stale one.
    void OnDisable() override;

    void StartCutting();
    void StopCutting();
    void UpdateCut();

private:
    Vec2 PointerWorld() const;
    void MoveTo(Vec2 p);
    void SwitchCollider(bool on);
};

}  // namespace mi
