// Money: the tick that pays every element's income times the popularity multiplier, the one
// operation money changes through, and the multiplier itself (saved; raised by purchases,
// tripled by the booster).

#include "board/Wallet.h"

#include <cstdio>
#include <string>

#include "board/Board.h"
#include "board/ElementController.h"
#include "platform/engine/Time.h"

namespace mi {

void Wallet::MoneyTick() {
    currentMoneyTimer -= Time::deltaTime;
    if (currentMoneyTimer <= 0) {
        currentMoneyTimer = moneyTimer;
        SetMoneyScores();
    }
}

void Wallet::SetMoneyScores() {
    currentMoneyAddValue = EndlessFloat();
    // A thief on the board stops all income, and nothing pulses.
    if (board_.flags.thief == 0) {
        for (const Ref<ElementController>& ref : board_.stackElements) {
            ElementController* element = ref.Get();
            if (element == nullptr) continue;
            currentMoneyAddValue = currentMoneyAddValue + element->cost;
            element->AnimInCome();
        }
    }
    AddMoney(currentMoneyAddValue * PopularityMultiplier(), TickMultiplier());
    board_.PositionExtraCheck();
    moneyTickPaid.Emit(currentMoneyAddValue);
}

// Double money and happy time pay the same double; together they do not stack.
int32_t Wallet::TickMultiplier() const { return (isMoneyBonus || board_.flags.isHappyTime) ? 2 : 1; }

void Wallet::AddMoney(EndlessFloat count, int32_t mult) {
    const EndlessFloat delta = count * static_cast<float>(mult);
    moneyScores = moneyScores + delta;
    // A payment larger than the money leaves nothing, never a debt.
    if (moneyScores.value < 0) moneyScores = EndlessFloat();
    moneyChanged.Emit(moneyScores, delta, false);
    board_.moneyChanged.Emit();
    board_.MarkSaveDataDirty();
}

void Wallet::LoadMoney(EndlessFloat saved) {
    moneyScores = saved;
    moneyChanged.Emit(moneyScores, EndlessFloat(), true);
}

void Wallet::BonusMoney(bool isActive) { isMoneyBonus = isActive; }

void Wallet::ReputationTimeBonus(bool isActive) { isReputationBonus = isActive; }

// Called with the level before the purchase: the level bought is one more, so the first
// purchase adds 0.2, the second 0.4 (a first level that added nothing would be sold for nothing).
void Wallet::BonusReputation(float level) { multiplicateIndex += (level + 1) / 5.0f; }

// Triple popularity triples the whole multiplier while it runs.
float Wallet::PopularityMultiplier() const { return multiplicateIndex * (isReputationBonus ? 3.0f : 1.0f); }

EndlessFloat Wallet::IncomePerSecond() const {
    return currentMoneyAddValue * (PopularityMultiplier() / (moneyTimer > 0 ? moneyTimer : 1.0f));
}

// Levels add fifths, the booster triples them: one decimal always says it exactly.
std::string Wallet::PopularityMultiplierText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(PopularityMultiplier()));
    std::string number = text;
    if (number.size() > 2 && number.compare(number.size() - 2, 2, ".0") == 0) number.resize(number.size() - 2);
    return "\u00d7" + number;
}

}  // namespace mi
