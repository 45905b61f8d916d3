#pragma once
// The swipe fight against the boss that a caught thief brings: the thief's attack, the
// fight's clock, the pay for a win and the penalty for a loss. It says what happened through
// its signals; the fight's windows listen (the boss and the blade are in their own files and
// only exist while the fight window shows). The fight has no Start or Update of its own: the
// scene's GameController runs its clock in the main loop, right after the money tick.

#include <string>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Broadcast.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"

namespace mi {

class Board;

class BossFight : public SceneSingleton<BossFight> {
public:
    // The board the fight stops and gives back, and whose money it pays and takes.
    Ref<Board> board;
    float bossFightTimer = 0;
    float maxBossFightTime = 10;
    float bossPenaltyPersent = 0;
    // The fight's clock waits for the blade's first touch: a player who looks away when the
    // fight opens has not lost yet.
    bool isBossClockRunning = false;

    // A caught thief attacks: its window offers the fight.
    Broadcast<> thiefAttacked;
    // The fight began, with this many seconds on its clock.
    Broadcast<float /*seconds*/> fightStarted;
    // A frame of the fight: this many seconds are left.
    Broadcast<float /*secondsLeft*/> fightClock;
    // The fight is over: won with `amount` to be paid, or lost with `amount` (negative, or
    // zero for a player with nothing) to be taken.
    Broadcast<bool /*won*/, const EndlessFloat& /*amount*/> fightEnded;
    // The win window was closed, the lose window was closed, every fight window was closed.
    Broadcast<> rewardWindowClosed;
    Broadcast<> loseWindowClosed;
    Broadcast<> fightClosed;

    // The thief's tap: its attack window, the boss music.
    void BossAttack();
    // The thief-attack window's control: the fight starts with full time.
    void OpenBossWindow();
    // The blade touched down in the fight: its clock starts, if it has not yet.
    void StartBossClock();
    // Runs in the main loop right after the money tick, while the fight lasts, from the blade's
    // first touch on.
    void BossFightClock();
    // The boss is beaten: pays `reward` and shows it.
    void OpenWindowBossReward(EndlessFloat reward);
    void CloseWindowBossReward();
    // The clock ran out: the penalty share of the money is taken.
    void LoseBossFight();
    void CloseLoseBossWindow();
    // Every way out of the fight windows: the board comes back and the thief event ends.
    void CloseBossWindow();
    // The fight runs: cuts count against the boss.
    bool IsRunning() const;
};

}  // namespace mi
