#pragma once
// The four boosters side by side: which BonusController fields are whose, so that the code
// every booster shares (counting the timers, starting and ending a cooldown, the save and
// the driver's snapshot) is written once. The effect switches and ends differ from booster
// to booster and stay named operations.

#include <array>
#include <string_view>

#include "upgrades/BonusController.h"

namespace mi {

struct BoosterFields {
    std::string_view name;  // the driver's key: money, reputation, spawn, magnet
    bool BonusController::*effect;
    float BonusController::*effectTimer;
    float BonusController::*effectLength;
    bool BonusController::*cooldown;
    float BonusController::*cooldownTimer;
    float BonusController::*cooldownLength;
    Ref<TextLabel> BonusController::*effectText;  // the magnet shows no time
    Ref<GameObject> BonusController::*countdownObject;
    Ref<TextLabel> BonusController::*countdownText;
    Ref<GameObject> BonusController::*advertisingMarker;
    Ref<Button> BonusController::*button;
    void (BonusController::*effectStart)();
    void (BonusController::*effectEnd)();
    void (BonusController::*cooldownEnd)();
    std::string_view cooldownFlagKey;
    std::string_view cooldownTimerKey;
    std::string_view effectTimerKey;
};

inline constexpr int kMoneyBooster = 0, kReputationBooster = 1, kSpawnBooster = 2, kMagnetBooster = 3;

// In the order the per-frame update, the save and the load walk them.
const std::array<BoosterFields, 4>& BoosterTable();

}  // namespace mi
