// Money: the tick that pays every element's income, the one operation money changes
// through, and what is left of reputation (a saved multiplier).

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
    AddMoney(currentMoneyAddValue, (isMoneyBonus || flags.isHappyTime) ? 2 : 1);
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
    SendFirstThief();
    MarkSaveDataDirty();
}

void Board::BonusMoney(bool isActive) { isMoneyBonus = isActive; }

void Board::ReputationTimeBonus(bool isActive) { isReputationBonus = isActive; }

// Called with the level before the purchase, so the first purchase adds nothing.
void Board::BonusReputation(float level) { multiplicateIndex += level / 5.0f; }

void Board::SetReputationScores() {
    if (!flags.isBossFight) MarkSaveDataDirty();
}

}  // namespace mi
