#include "app/simulate/Strategy.h"

namespace mi::simulate {

const std::array<Strategy, 3>& Strategies() {
    static const std::array<Strategy, 3> rows = {{
        // Plays the tutorial through, then lets the game run by itself.
        {.name = "idle"},
        // Picks the phone up every half minute and deals with what it finds: merges, the
        // cheapest upgrades it can pay, the gift or thief that happens to be there; it
        // watches every advertisement offered and wins one fight in two.
        {.name = "casual",
         .lookEvery = 30,
         .merges = true,
         .buying = Buying::Cheapest,
         .opensGifts = true,
         .catchesThieves = true,
         .watchesAds = true,
         .winsOf = 1,
         .fightsOf = 2},
        // Never looks away: merges as soon as a pair stands, buys by worth, wins every fight.
        {.name = "active",
         .lookEvery = 1,
         .merges = true,
         .buying = Buying::ByValue,
         .opensGifts = true,
         .catchesThieves = true,
         .watchesAds = true},
    }};
    return rows;
}

const Strategy* StrategyNamed(std::string_view name) {
    for (const Strategy& s : Strategies()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace mi::simulate
