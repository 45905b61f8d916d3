/*
 * Turns a series of looks into the times of first events, each set once and then kept. Until the
 * tutorial ends only the first thief can be noted; the look that ends it stores the counts which
 * later purchases and gifts must exceed.
 */
#include "app/simulate/Milestones.h"

#include <cmath>

namespace mi::simulate {
namespace {

int Purchases(const nlohmann::json& look) {
    int levels = 0;
    for (const nlohmann::json& level : look["upgrades"]["levels"]) levels += level.get<int>();
    return levels;
}

nlohmann::json Seconds(const std::optional<double>& at) {
    return at ? nlohmann::json(std::round(*at * 10) / 10) : nlohmann::json(nullptr);
}

}  // namespace

void Milestones::Note(double seconds, const nlohmann::json& look, const Tally& tally) {
    // The tutorial shows no thief: the first may well come while it runs (money reaching 1000).
    if (!firstThief && tally.thievesMet > 0) firstThief = seconds;
    if (!tutorialEnd) {
        // A look without the key counts as still in the tutorial.
        if (look.value("isTutorial", true)) return;
        tutorialEnd = seconds;
        purchasesAtEnd_ = Purchases(look);
        giftsAtEnd_ = tally.giftsOpened;
        return;
    }
    // With 1 level at the tutorial's end, the first look showing 2 sets this.
    if (!firstPurchase && Purchases(look) > purchasesAtEnd_) firstPurchase = seconds;
    if (!firstGift && tally.giftsOpened > giftsAtEnd_) firstGift = seconds;
}

nlohmann::json Milestones::ToJson() const {
    return {{"tutorial_end_s", Seconds(tutorialEnd)},
            {"first_purchase_s", Seconds(firstPurchase)},
            {"first_gift_s", Seconds(firstGift)},
            {"first_thief_s", Seconds(firstThief)}};
}

}  // namespace mi::simulate
