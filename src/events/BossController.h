#pragma once
// The boss of the swipe fight: a picture with a health bar that loses health on every
// contact of the blade. It refills its health each time it is shown, so every fight starts
// at full health, and pays the win through the boss fight when the health is gone.

#include <cstdint>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"
#include "platform/render/Animation.h"
#include "platform/render/Image.h"

namespace mi {

class BossFight;

class BossController : public Component {
public:
    // The tag of the collider that cuts.
    static constexpr const char* kBladeTag = "Blade";

    int32_t maxHealth = 100;
    int32_t health = 100;
    // Added to the health on every contact: damage is a negative number.
    int32_t bossDamagePerSwipe = -10;
    Ref<Animation> animation;
    Ref<Image> healthBar;
    Template strikeEffect;
    // The fight the boss belongs to (the design's name for it).
    Ref<BossFight> gameController;
    float bossRewardPersent = 0.1f;
    // World units per step of the strike's scatter: the hit lands a whole number of steps
    // from -20 to 19 off the boss's centre on each axis.
    float strikeScatterStep = 0.05f;

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void ChangeHealth(int32_t amount);
    void UpdateHealthBar();
    void ActivateEffect(Vec3 position);
    void GetReward();

private:
    BossFight* Fight();
};

}  // namespace mi
