#include "ui/BossWindows.h"

#include <cmath>
#include <cstdio>

#include "data/localization/LanguageManager.h"
#include "data/localization/TextId.h"
#include "numbers/LargeNumber.h"
#include "platform/engine/GameObject.h"

namespace mi {
namespace {

void Show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.Get()) o->SetActive(shown);
}

}  // namespace

std::string BossWindows::BossTimerText(float secondsLeft) {
    // Whole seconds, rounded to the nearest (halves away from zero), always at least two
    // digits: 9.4 s shows "09" and 9.6 s "10", never "010".
    const long seconds = std::lround(secondsLeft);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%02ld", seconds < 0 ? 0L : seconds);
    return LanguageManager::Format(TextId("BOSS_TIMER"), std::string(digits));
}

void BossWindows::ShowThiefAttack() { Show(bossAttackWindow, true); }

void BossWindows::ShowFight(float seconds) {
    Show(bossAttackWindow, false);
    Show(mainCanvas, false);
    Show(bossWindow, true);
    Show(bossCanvas, true);
    // The clock shows its full length from the first frame, before it first counts.
    ShowClock(seconds);
}

void BossWindows::ShowClock(float secondsLeft) {
    if (TextLabel* label = bossTimerText.Get()) label->SetText(BossTimerText(secondsLeft));
}

void BossWindows::ShowFightEnd(bool won, const EndlessFloat& amount) {
    if (won) {
        Show(windowBossReward, true);
        Show(mainBossWindow, false);
        if (TextLabel* label = bossRewardText.Get()) {
            label->SetText(LanguageManager::Format(TextId("MONEY_GAINED"), LargeNumber::ToString(amount)));
        }
        return;
    }
    Show(loseBossWindow, true);
    // The amount carries its own minus sign.
    if (TextLabel* label = windowLoseRewardText.Get()) label->SetText(LargeNumber::ToString(amount));
}

void BossWindows::CloseReward() {
    Show(windowBossReward, false);
    Show(mainBossWindow, true);
}

void BossWindows::CloseLose() { Show(loseBossWindow, false); }

void BossWindows::CloseFight() {
    Show(mainCanvas, true);
    Show(bossWindow, false);
    Show(bossCanvas, false);
    Show(loseBossWindow, false);
}

}  // namespace mi
