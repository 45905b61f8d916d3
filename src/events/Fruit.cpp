/*
 * Launches fruit along its own up direction and swaps it for a sliced copy when the blade touches
 * it. The spawner's coroutine gives each fruit the position and rotation of a random spawn point,
 * so turning a point aims the throw that Fruit::Start makes.
 */
#include "events/Fruit.h"

#include <cmath>

#include "events/BossController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider2D.h"

namespace mi {
namespace {

// The object's own up direction in the world, from its z rotation.
Vec2 UpOf(const Transform& t) {
    // A rotation of 0 gives (0, 1) and 90 degrees gives (-1, 0).
    const float radians = t.eulerAngles().z * kDegToRad;
    return {-std::sin(radians), std::cos(radians)};
}

}  // namespace

void Fruit::Start() {
    if (!rb) rb = Ref<Rigidbody2D>(gameObject()->GetComponent<Rigidbody2D>());
    if (Rigidbody2D* body = rb.Get()) body->AddForce(UpOf(*transform()) * startForce, ForceMode2D::Impulse);
}

void Fruit::OnTriggerEnter2D(Collider2D* other) {
    if (other == nullptr || other->gameObject()->tag != BossController::kBladeTag) return;
    const Vec3 here = transform()->position();
    const Vec3 blade = other->transform()->position();
    Vec2 look = (blade - here).xy();
    const float length = look.Length();
    // With both centres at the same spot, look stays zero and the angle below comes out as 0. A
    // blade directly to the right, (1, 0), gives -90 degrees.
    if (length > 0) look = look * (1.0f / length);
    if (slicedTemplate) {
        // The halves lie along the cut: turned so their up points from the fruit to the blade.
        const float angle = std::atan2(-look.x, look.y) / kDegToRad;
        if (GameObject* sliced = Instantiate(slicedTemplate, here, {0, 0, angle})) Destroy(sliced, 3);
    }
    Destroy(gameObject());
}

void FruitSpawner::Start() { StartCoroutine(SpawnFruits()); }

Routine FruitSpawner::SpawnFruits() {
    while (true) {
        // The wait comes before the checks so that each continue still suspends; otherwise an
        // empty spawner would loop without ever yielding.
        co_await WaitSeconds{Random::Range(minDelay, maxDelay)};
        if (spawnPoints.empty() || !fruitTemplate) continue;
        // The integer upper bound is exclusive, so size() itself is never picked as an index.
        const Transform* point = spawnPoints[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnPoints.size())))].Get();
        if (point == nullptr) continue;
        if (GameObject* fruit = Instantiate(fruitTemplate, point->position(), point->eulerAngles())) Destroy(fruit, 5);
    }
}

}  // namespace mi
