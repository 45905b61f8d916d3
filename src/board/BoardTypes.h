#pragma once
// The records the board keeps its positions and its economy in.

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"

namespace mi {

// What a board position holds besides ranks 0 and up.
inline constexpr int32_t kNoElement = -1;  // nothing, or a gift box when the position is locked
inline constexpr int32_t kThiefElement = -2;
inline constexpr int32_t kPickupElement = -3;

// One board position. The board list holds these records and every operation changes them
// in place; a position is free exactly when isLock is false.
struct ElementProperty {
    Ref<Transform> transformObj;
    int32_t typeElement = kNoElement;
    bool isLock = false;
    Ref<GameObject> instanceObject;
    Ref<SpriteRenderer> spriteRenderer;

    Vec3 WorldPosition() const {
        const Transform* t = transformObj.Get();
        return t ? t->position() : Vec3{};
    }
};

// Economy constants, all from the scene.
struct Balance {
    float baseMoneyCost = 1;              // income of a rank-0 element per tick
    float moneyCoaf = 2;                  // income growth factor per rank
    std::vector<float> busterStartPrice;  // price of each upgrade at level 0
    std::vector<float> busterCoaf;        // price growth factor of each upgrade
    float eTimerMax = 20;                 // generation period at spawn-time level 0
    float eTimerLvlCoaf = 0.2f;           // exponent of the generation-period curve
};

// Gift kinds, the index into the gift templates and their chances.
enum class SpecialElementsRang : int32_t { Surprise = 0, Other = 1 };

}  // namespace mi
