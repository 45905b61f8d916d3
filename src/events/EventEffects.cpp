// What a claimed board event does: a happy time, the magnet and the piggy bank's payout,
// and the happy-time clock of the main loop.

#include "board/Board.h"
#include "board/Generation.h"
#include "events/EventSchedule.h"
#include "events/HappyTimeUI.h"
#include "events/MagnetTime.h"
#include "numbers/LargeNumber.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "services/Sound.h"
#include "upgrades/BonusController.h"

namespace mi {
namespace {

// The maximum-spawn booster doubles the spawn speed through the same switch as a happy
// time; each keeps it on while it runs.
bool MaxSpawnBoosterRuns() {
    const BonusController* bonus = BonusController::Instance();
    return bonus != nullptr && bonus->isMaxTimeSpawn;
}

}  // namespace

// A happy time claimed while one runs starts again at its full length.
void EventSchedule::HappyAttack() {
    if (HappyTimeUI* banner = happyTimeUI.Get()) {
        GameObject* obj = banner->gameObject();
        if (obj->activeSelf()) {
            banner->Restart();
        } else {
            obj->SetActive(true);
        }
    }
    Sound::Play(SoundCue::OpenSurprise);
    Analytics::ReportEvent("[Геймплей] [Оффер] HappyTime: активация");
    happyTimer = happyTimerDuration;
    if (Board* b = board.Get()) {
        b->flags.isHappyTime = true;
        if (Generation* gen = b->generation.Get()) gen->isBonusTimeSpawn = true;
    }
}

void EventSchedule::HappyTimeClock() {
    Board* b = board.Get();
    if (b == nullptr || !b->flags.isHappyTime) return;
    happyTimer -= Time::deltaTime;
    // The banner shows the money, not the time left.
    if (HappyTimeUI* banner = happyTimeUI.Get()) banner->SetMoney(LargeNumber::ToString(b->wallet.moneyScores));
    if (happyTimer > 0) return;
    b->flags.isHappyTime = false;
    if (HappyTimeUI* banner = happyTimeUI.Get()) banner->AnimOut();
    if (Generation* gen = b->generation.Get()) gen->isBonusTimeSpawn = MaxSpawnBoosterRuns();
}

// The magnet booster without an advertisement. Its panel is already showing when the
// booster runs; then the running magnet gets its full time back instead of a second one.
void EventSchedule::MagnetAttack() {
    BonusController* bonus = BonusController::Instance();
    if (bonus == nullptr) return;
    bonus->ResultMagnet();
    if (GameObject* panel = bonus->magnetUI.Get()) {
        if (MagnetTime* magnet = panel->GetComponent<MagnetTime>()) magnet->Refill();
    }
}

// The piggy pays the base income of the last money tick (before double money or a happy
// time) times its factor; with a thief about that income, and so the payout, is nothing.
void EventSchedule::PiggyAttack() {
    Sound::Play(SoundCue::OpenSurprise);
    Analytics::ReportEvent("[Геймплей] [Оффер] Piggy: активация");
    Board* b = board.Get();
    if (b == nullptr) return;
    const EndlessFloat amount = b->wallet.currentMoneyAddValue * piggyMoneyCount;
    piggyPaid.Emit(amount);
    b->wallet.AddMoney(amount, 1);
}

}  // namespace mi
