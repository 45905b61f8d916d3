#pragma once
// The windows of the thief and the swipe fight: the thief's attack window on the board's
// canvas, and the fight's own canvas with the fight, win and lose windows and the clock.
// They show what the boss fight announces (the scene connects its signals to these).

#include <string>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Text.h"

namespace mi {

class BossWindows : public SceneSingleton<BossWindows> {
public:
    Ref<GameObject> bossWindow, bossCanvas, mainCanvas, windowBossReward;
    Ref<TextLabel> bossRewardText;
    Ref<GameObject> mainBossWindow;
    Ref<GameObject> loseBossWindow;
    Ref<TextLabel> windowLoseRewardText;
    Ref<GameObject> bossAttackWindow;
    Ref<TextLabel> bossTimerText;

    // The fight clock's label for that many seconds left ("TIMER: 00 : 09").
    static std::string BossTimerText(float secondsLeft);

    void ShowThiefAttack();
    // The attack window gives way to the fight, its clock at `seconds`, over a hidden board.
    void ShowFight(float seconds);
    void ShowClock(float secondsLeft);
    // The win window with what it pays, or the lose window with what it took.
    void ShowFightEnd(bool won, const EndlessFloat& amount);
    void CloseReward();
    void CloseLose();
    // The board's canvas back, every fight window gone.
    void CloseFight();
};

}  // namespace mi
