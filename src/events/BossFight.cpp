// The swipe fight against the boss that a caught thief brings: its clock, the pay for a win
// and the penalty for a loss, the board held still while it lasts.

#include "events/BossFight.h"

#include <vector>

#include "board/Board.h"
#include "board/ElementController.h"
#include "board/TouchSelectable.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/SelectionDrag.h"
#include "services/Sound.h"

namespace mi {
namespace {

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

bool BossFight::IsRunning() const {
    const Board* b = board.Get();
    return b != nullptr && b->flags.isBossFight;
}

void BossFight::BossAttack() {
    thiefAttacked.Emit();
    Sound::PlayMusic(Music::Boss);
    Analytics::ReportEvent("[Геймплей] [Вор] Напал вор: активация");
}

void BossFight::OpenBossWindow() {
    bossFightTimer = maxBossFightTime;
    isBossClockRunning = false;
    if (Board* b = board.Get()) {
        b->flags.isBossFight = true;
        SwitchElementTouch(b->stackElements, false);
    }
    fightStarted.Emit(bossFightTimer);
}

void BossFight::StartBossClock() {
    if (IsRunning()) isBossClockRunning = true;
}

void BossFight::BossFightClock() {
    Board* b = board.Get();
    if (b == nullptr || !b->flags.isBossFight || !isBossClockRunning) return;
    bossFightTimer -= Time::deltaTime;
    fightClock.Emit(bossFightTimer);
    if (bossFightTimer <= 0) {
        b->flags.isBossFight = false;
        bossFightTimer = maxBossFightTime;
        LoseBossFight();
    }
}

void BossFight::OpenWindowBossReward(EndlessFloat reward) {
    Board* b = board.Get();
    if (b == nullptr) return;
    // The clock stops at once: a win in the fight's last frame is a win.
    b->flags.isBossFight = false;
    bossFightTimer = 0;
    fightEnded.Emit(true, reward);
    b->wallet.AddMoney(reward, 1);
    Sound::Play(SoundCue::BossWin);
    Sound::PlayMusic(Music::Main);
    Analytics::ReportEvent("[Геймплей] [Вор] Напал вор: победил");
}

void BossFight::LoseBossFight() {
    Board* b = board.Get();
    if (b == nullptr) return;
    const EndlessFloat penalty = -b->wallet.moneyScores * bossPenaltyPersent;
    fightEnded.Emit(false, penalty);
    // AddMoney never leaves a debt: a player with nothing loses nothing.
    b->wallet.AddMoney(penalty, 1);
    // The boss music goes on under the lose window.
    Sound::Play(SoundCue::BossLose);
    Analytics::ReportEvent("[Вор] Напал вор: проиграл");
}

void BossFight::CloseLoseBossWindow() {
    loseWindowClosed.Emit();
    Sound::PlayMusic(Music::Main);
}

void BossFight::CloseWindowBossReward() { rewardWindowClosed.Emit(); }

// Every way out of the fight ends here: the thief event is over and the board is back.
void BossFight::CloseBossWindow() {
    if (Board* b = board.Get()) {
        b->flags.thief = 0;
        b->flags.isBossFight = false;
        SwitchElementTouch(b->stackElements, true);
    }
    fightClosed.Emit();
    Sound::PlayMusic(Music::Main);
    CloseWindowBossReward();
}

}  // namespace mi
