#pragma once
// Targets the blade can slice besides the boss, for a scene that wants a practice board:
// a spawner throws fruit up from its spawn points at random intervals, and a fruit cut by
// the blade leaves its sliced halves behind. The main scene places none.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"

namespace mi {

class Fruit : public Component {
public:
    Template slicedTemplate;
    float startForce = 15;
    Ref<Rigidbody2D> rb;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

class FruitSpawner : public Component {
public:
    Template fruitTemplate;
    std::vector<Ref<Transform>> spawnPoints;
    float minDelay = 0.1f;
    float maxDelay = 1;

    void Start() override;

private:
    Routine SpawnFruits();
};

}  // namespace mi
