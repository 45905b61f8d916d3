#pragma once
// How a simulated player plays once the tutorial is behind it: how often it looks at the
// game, what it does then, how it buys and how its fights end. One row per way of playing
// (Strategy.cpp); the names are the ones --strategy takes.

#include <array>
#include <string_view>

namespace mi::simulate {

enum class Buying {
    Never,
    // The cheapest upgrade the money affords, again and again while one is affordable.
    Cheapest,
    // The upgrade of the best worth for its price (kUpgradeWorth), waiting for it when it is
    // not yet affordable.
    ByValue,
};

struct Strategy {
    std::string_view name;
    // Seconds between two looks at the game after the tutorial; 0: it never looks again.
    double lookEvery = 0;
    bool merges = false;
    Buying buying = Buying::Never;
    bool opensGifts = false;
    bool catchesThieves = false;
    // Boosters, offers, the piggy bank, a gift's advertisement, the doubled offline money.
    bool watchesAds = false;
    // Of every `fightsOf` fights, the first `winsOf` are won (the blade swiped through the
    // boss), the others lost (the clock left to run out).
    int winsOf = 1;
    int fightsOf = 1;
};

// The row of that name, or nullptr.
const Strategy* StrategyNamed(std::string_view name);
const std::array<Strategy, 3>& Strategies();

// What a buyer by value thinks one level of each upgrade is worth, by the upgrade's index in
// the shop (spawn time, popularity, spawn rank, gift rate, rank-up chance): compared with the
// price, the largest worth for the money is bought.
inline constexpr std::array<double, 5> kUpgradeWorth = {2, 1, 8, 1, 2};

}  // namespace mi::simulate
