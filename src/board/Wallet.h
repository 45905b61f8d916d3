#pragma once
// The player's money and everything it changes through: the tick that pays every element's
// income, the one operation each payment, price and penalty goes through, the double-money
// booster, and the popularity multiplier (saved; raised by purchases, tripled by its
// booster). The board owns it; whoever counts or shows money listens to its two signals.

#include <cstdint>
#include <string>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Broadcast.h"

namespace mi {

class Board;

class Wallet {
public:
    explicit Wallet(Board& board) : board_(board) {}
    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    EndlessFloat moneyScores;
    // What the last tick's elements earned before any doubling (the piggy pays a share of it).
    EndlessFloat currentMoneyAddValue;
    // Seconds between money ticks, and what is left of the running one.
    float moneyTimer = 5;
    float currentMoneyTimer = 0;
    float multiplicateIndex = 1;
    // The boosters' state as the money sees it (the shop switches them).
    bool isMoneyBonus = false;
    bool isReputationBonus = false;

    // Money changed by `delta` (negative for a price or a penalty) and now holds `money`. A
    // payment larger than the money leaves zero, so `delta` may be more than what went. With
    // `loaded` the money is what the save held (and `delta` zero): nothing was earned or paid.
    Broadcast<const EndlessFloat& /*money*/, const EndlessFloat& /*delta*/, bool /*loaded*/> moneyChanged;
    // A tick is over: its elements earned `income` (zero while a thief is about), it was paid
    // and the board's positions were checked.
    Broadcast<const EndlessFloat& /*income*/> moneyTickPaid;

    // Block 1 of the main loop: counts down to the next tick and pays it.
    void MoneyTick();
    // The tick itself: every element's income times the popularity, paid TickMultiplier() times.
    void SetMoneyScores();
    void AddMoney(EndlessFloat count, int32_t mult);
    // The money the save held, announced as loaded.
    void LoadMoney(EndlessFloat saved);
    // How many times a tick pays: double money and happy time, which do not stack.
    int32_t TickMultiplier() const;
    // What a money tick multiplies the elements' income by: the one place the multiplier is
    // read (the tick, the shop and the profile).
    float PopularityMultiplier() const;
    // What the board earns a second at plain pay (no double money or happy time): the last
    // tick's income times the popularity multiplier, over the tick's period. Zero while a
    // thief stands on the board. The time away is paid a share of it.
    EndlessFloat IncomePerSecond() const;
    // The same as the shop and the profile show it: "×1.6", "×3".
    std::string PopularityMultiplierText() const;
    void BonusMoney(bool isActive);
    void ReputationTimeBonus(bool isActive);
    void BonusReputation(float level);

private:
    Board& board_;
};

}  // namespace mi
