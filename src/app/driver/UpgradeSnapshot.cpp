// The snapshot keys of the upgrade shop and the boosters.

#include "app/driver/BoardSnapshot.h"
#include "upgrades/BonusController.h"
#include "upgrades/BoosterTable.h"

namespace mi::driver {

// {"levels": [..], "max": [..], "prices": [{"value", "log", "text"}, ..]}, one entry per upgrade.
std::optional<json> SnapUpgrades(Session&) {
    const BonusController* bonus = BonusController::Instance();
    if (bonus == nullptr) return std::nullopt;
    json prices = json::array();
    for (const EndlessFloat& price : bonus->bonusPrices) prices.push_back(MoneyJson(price));
    return json{{"levels", bonus->bonusLevels}, {"max", bonus->maxBonusLevels}, {"prices", prices}};
}

// {"money": {"effect", "effectTimer", "cooldown", "cooldownTimer"}, "reputation": .., "spawn": .., "magnet": ..}
std::optional<json> SnapBoosters(Session&) {
    BonusController* bonus = BonusController::Instance();
    if (bonus == nullptr) return std::nullopt;
    json boosters = json::object();
    for (const BoosterFields& b : BoosterTable()) {
        boosters[std::string(b.name)] = {{"effect", bonus->*b.effect},
                                         {"effectTimer", bonus->*b.effectTimer},
                                         {"cooldown", bonus->*b.cooldown},
                                         {"cooldownTimer", bonus->*b.cooldownTimer}};
    }
    return boosters;
}

}  // namespace mi::driver
