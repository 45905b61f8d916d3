// The swipe fight against the boss that a caught thief brings: the fight's windows, its
// clock, the pay for a win and the penalty for a loss. The boss and the blade are in
// src/events/; they only exist while the fight window shows.

#include <cmath>
#include <cstdio>
#include <string>

#include "board/Board.h"
#include "board/ElementController.h"
#include "board/TouchSelectable.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TextId.h"
#include "numbers/LargeNumber.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/SelectionDrag.h"
#include "services/Sound.h"

namespace mi {
namespace {

void Show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.Get()) o->SetActive(shown);
}

// While the boss is fought nobody may pick an element up behind the fight's curtain.
void SwitchElementTouch(std::vector<Ref<ElementController>>& elements, bool on) {
    for (const Ref<ElementController>& ref : elements) {
        ElementController* element = ref.Get();
        // An element merged away while the windows were up is simply skipped.
        if (element == nullptr) continue;
        GameObject* obj = element->gameObject();
        if (auto* drag = obj->GetComponent<SelectionDrag>()) drag->SetEnabled(on);
        if (auto* select = obj->GetComponent<TouchSelectable>()) select->SetEnabled(on);
    }
}

}  // namespace

std::string Board::BossTimerText(float secondsLeft) {
    // Whole seconds, rounded to the nearest (halves away from zero), always at least two
    // digits: 9.4 s shows "09" and 9.6 s "10", never "010".
    const long seconds = std::lround(secondsLeft);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%02ld", seconds < 0 ? 0L : seconds);
    return LanguageManager::Format(TextId("BOSS_TIMER"), std::string(digits));
}

void Board::OpenBossWindow() {
    bossFightTimer = maxBossFightTime;
    isBossClockRunning = false;
    Show(bossAttackWindow, false);
    flags.isBossFight = true;
    SwitchElementTouch(stackElements, false);
    Show(mainCanvas, false);
    Show(bossWindow, true);
    Show(bossCanvas, true);
    // The clock shows its full length from the first frame, before it first counts.
    if (TextLabel* label = bossTimerText.Get()) label->SetText(BossTimerText(bossFightTimer));
}

void Board::StartBossClock() {
    if (flags.isBossFight) isBossClockRunning = true;
}

// Runs in the main loop right after the money tick, while the fight lasts, from the blade's
// first touch on.
void Board::BossFightClock() {
    if (!flags.isBossFight || !isBossClockRunning) return;
    bossFightTimer -= Time::deltaTime;
    if (TextLabel* label = bossTimerText.Get()) label->SetText(BossTimerText(bossFightTimer));
    if (bossFightTimer <= 0) {
        flags.isBossFight = false;
        bossFightTimer = maxBossFightTime;
        LoseBossFight();
    }
}

void Board::OpenWindowBossReward(EndlessFloat reward) {
    // The clock stops at once: a win in the fight's last frame is a win.
    flags.isBossFight = false;
    bossFightTimer = 0;
    Show(windowBossReward, true);
    Show(mainBossWindow, false);
    if (TextLabel* label = bossRewardText.Get()) {
        label->SetText(LanguageManager::Format(TextId("MONEY_GAINED"), LargeNumber::ToString(reward)));
    }
    wallet.AddMoney(reward, 1);
    Sound::Play(SoundCue::BossWin);
    Sound::PlayMusic(Music::Main);
    Analytics::ReportEvent("[Геймплей] [Вор] Напал вор: победил");
}

void Board::LoseBossFight() {
    Show(loseBossWindow, true);
    const EndlessFloat penalty = -wallet.moneyScores * bossPenaltyPersent;
    // AddMoney never leaves a debt: a player with nothing loses nothing.
    wallet.AddMoney(penalty, 1);
    // The amount carries its own minus sign.
    if (TextLabel* label = windowLoseRewardText.Get()) label->SetText(LargeNumber::ToString(penalty));
    // The boss music goes on under the lose window.
    Sound::Play(SoundCue::BossLose);
    Analytics::ReportEvent("[Вор] Напал вор: проиграл");
}

void Board::CloseLoseBossWindow() {
    Show(loseBossWindow, false);
    Sound::PlayMusic(Music::Main);
}

void Board::CloseWindowBossReward() {
    Show(windowBossReward, false);
    Show(mainBossWindow, true);
}

// Every way out of the fight ends here: the thief event is over and the board is back.
void Board::CloseBossWindow() {
    flags.thief = 0;
    flags.isBossFight = false;
    SwitchElementTouch(stackElements, true);
    Show(mainCanvas, true);
    Show(bossWindow, false);
    Show(bossCanvas, false);
    Show(loseBossWindow, false);
    Sound::PlayMusic(Music::Main);
    CloseWindowBossReward();
}

}  // namespace mi
