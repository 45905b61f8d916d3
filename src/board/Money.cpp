// Money: the tick that pays every element's income times the popularity multiplier, the one
// operation money changes through, and the multiplier itself (saved; raised by purchases,
// tripled by the booster).

#include <cstdio>
#include <string>

#include "board/Board.h"
#include "board/ElementController.h"
#include "progress/PlayerStats.h"
#include "upgrades/BonusController.h"

namespace mi {

void Board::SetMoneyScores() {
    currentMoneyAddValue = EndlessFloat();
    // A thief on the board stops all income, and nothing pulses.
    if (flags.thief == 0) {
        for (const Ref<ElementController>& ref : stackElements) {
            ElementController* element = ref.Get();
            if (element == nullptr) continue;
            currentMoneyAddValue = currentMoneyAddValue + element->cost;
            element->AnimInCome();
        }
    }
    // Double money and happy time pay the same double; together they do not stack.
    AddMoney(currentMoneyAddValue * PopularityMultiplier(), (isMoneyBonus || flags.isHappyTime) ? 2 : 1);
    if (currentMoneyAddValue.value > 0) PlayerStats::CountTickPaid();
    PositionExtraCheck();
    if (BonusController* bonus = BonusController::Instance()) {
        bonus->UpdateBtns();
        bonus->SaveRunningClocks();
    }
}

void Board::AddMoney(EndlessFloat count, int32_t mult) {
    PlayerStats::CountMoneyEarned(count * static_cast<float>(mult));
    moneyScores = moneyScores + count * static_cast<float>(mult);
    // A payment larger than the money leaves nothing, never a debt.
    if (moneyScores.value < 0) moneyScores = EndlessFloat();
    WriteMoneyLabels(true);
    moneyChanged.Emit();
    MarkSaveDataDirty();
}

void Board::BonusMoney(bool isActive) { isMoneyBonus = isActive; }

void Board::ReputationTimeBonus(bool isActive) { isReputationBonus = isActive; }

// Called with the level before the purchase: the level bought is one more, so the first
// purchase adds 0.2, the second 0.4 (a first level that added nothing would be sold for nothing).
void Board::BonusReputation(float level) { multiplicateIndex += (level + 1) / 5.0f; }

// Triple popularity triples the whole multiplier while it runs.
float Board::PopularityMultiplier() const { return multiplicateIndex * (isReputationBonus ? 3.0f : 1.0f); }

EndlessFloat Board::IncomePerSecond() const {
    return currentMoneyAddValue * (PopularityMultiplier() / (moneyTimer > 0 ? moneyTimer : 1.0f));
}

// Levels add fifths, the booster triples them: one decimal always says it exactly.
std::string Board::PopularityMultiplierText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(PopularityMultiplier()));
    std::string number = text;
    if (number.size() > 2 && number.compare(number.size() - 2, 2, ".0") == 0) number.resize(number.size() - 2);
    return "\u00d7" + number;
}

}  // namespace mi
