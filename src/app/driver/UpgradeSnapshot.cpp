// The snapshot keys of the upgrade shop, the boosters and the player's profile figures.

#include "app/driver/BoardSnapshot.h"
#include "progress/PlayerStats.h"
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

// The profile's figures: {"timePlayed", "merges", "highestRank", "moneyEarned", "ticksPaid", "boostersUsed"}.
std::optional<json> SnapProfile(Session&) {
    const PlayerStats* stats = PlayerStats::Instance();
    if (stats == nullptr) return std::nullopt;
    const PlayerStatistics& s = stats->statistics();
    return json{{"timePlayed", s.timePlayed}, {"merges", s.merges},       {"highestRank", s.highestRank},
                {"moneyEarned", MoneyJson(s.moneyEarned)}, {"ticksPaid", s.ticksPaid}, {"boostersUsed", s.boostersUsed}};
}

}  // namespace mi::driver
