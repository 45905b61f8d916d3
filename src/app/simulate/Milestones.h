#pragma once
// When the first things of a new player's game happened, in seconds since the board's first
// frame: the end of the tutorial, after it the first purchase and the first gift opened (the
// tutorial's own free upgrade and gift are not the player's), and the first thief met at all.
// Noted at every look, so to within a look's length (a second, or a strategy's turn); the
// minute rows alone would place them only to the minute.

#include <optional>

#include <nlohmann/json.hpp>

#include "app/simulate/Tally.h"

namespace mi::simulate {

struct Milestones {
    std::optional<double> tutorialEnd;
    std::optional<double> firstPurchase;
    std::optional<double> firstGift;
    std::optional<double> firstThief;

    // A look (GameHand::Look) at `seconds`, with the tally as it stands then.
    void Note(double seconds, const nlohmann::json& look, const Tally& tally);
    // {"tutorial_end_s", "first_purchase_s", "first_gift_s", "first_thief_s"}, null for what
    // never happened.
    nlohmann::json ToJson() const;

private:
    // What the player had when the tutorial ended: only more than that counts as a first.
    int purchasesAtEnd_ = 0;
    int giftsAtEnd_ = 0;
};

}  // namespace mi::simulate
