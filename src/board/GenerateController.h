#pragma once
// A small holder of two object lists; Generate appends to the second. Nothing else in the
// game reads the lists.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace mi {

class GameObject;

class GenerateController : public Component {
public:
    std::vector<Ref<GameObject>> mainObjects;
    std::vector<Ref<GameObject>> stackElements;

    void Generate(GameObject* object) { stackElements.emplace_back(object); }
};

}  // namespace mi
