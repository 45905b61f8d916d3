#pragma once
// The snapshot keys of the board and the money (BoardSnapshot.cpp).

#include <vector>

#include "app/driver/Snapshot.h"
#include "numbers/EndlessFloat.h"

namespace mi::driver {

// {"value", "log", "text"}.
json MoneyJson(const EndlessFloat& money);

std::optional<json> SnapMoney(Session&);                     // "money"
std::optional<json> SnapBoard(Session&);                     // "board"
std::optional<json> SnapStackElements(Session&);             // "stackElements"
std::optional<json> SnapSpawnRank(Session&);                 // "spawnRank"
std::optional<json> SnapIsTutorial(Session&);                // "isTutorial"
std::optional<json> SnapThief(Session&);                     // "thief"
std::optional<json> SnapIsBossFight(Session&);               // "isBossFight"
std::optional<json> SnapIsHappyTime(Session&);               // "isHappyTime"
std::optional<json> SnapIsMoneyBonus(Session&);              // "isMoneyBonus"
std::optional<json> SnapMultiplicateIndex(Session&);         // "multiplicateIndex"
std::optional<json> SnapLabels(Session&);                    // "labels"
std::optional<json> SnapShown(Session&);                     // "shown"
std::optional<json> SnapBalance(Session&);                   // "balance"
std::optional<json> SnapUpgrades(Session&);                  // "upgrades" (UpgradeSnapshot.cpp)
std::optional<json> SnapBoosters(Session&);                  // "boosters" (UpgradeSnapshot.cpp)
std::optional<json> SnapProfile(Session&);                   // "profile" (UpgradeSnapshot.cpp)

}  // namespace mi::driver
