/*
 * Compares the device clock with the time kept in SaveStore, pays for the gap and stores a new
 * reference. RefreshDate must load the old time before it saves the new one, or the span would
 * come out near 0. Start finds the window first, since RefreshDate makes its offer through it.
 */
#include "time/ServerTime.h"

#include <chrono>

#include "board/GameController.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"
#include "time/OfflineEarnings.h"
#include "ui/GameUI.h"

namespace mi {
namespace {

// With no GameController the answer is false, so money and cooldowns are handled as in normal
// play.
bool InTutorial() {
    const GameController* game = GameController::Instance();
    return game != nullptr && game->isTutorial;
}

double SecondsBetween(DateTime from, DateTime to) { return std::chrono::duration<double>(to - from).count(); }

}  // namespace

void ServerTime::Start() {
    gameUI = Ref<GameUI>(GameUI::Instance());
    RefreshDate();
}

void ServerTime::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) RefreshDate();
    SaveData();
}

void ServerTime::RefreshDate() {
    currentData = DeviceClock::UtcNow();
    double span = 0;
    if (SaveStore::Exists(keys::kSavedData)) {
        savedData = SaveStore::Load(keys::kSavedData, currentData);
        span = SecondsBetween(savedData, currentData);
    } else {
        // Nothing saved yet: span stays 0, which is believable but too short to pay.
        savedData = currentData;
    }
    if (!offline::IsBelievable(span)) {
        // The clock was set back or jumped absurdly far: nothing is paid and no cooldown ends;
        // the time saved below becomes the new reference.
        Log::InfoF("time away of ", span, " s by the device clock is not believable; nothing paid");
    } else {
        GameUI* ui = gameUI.Get();
        if (span > offline::kPayingSeconds && !InTutorial() && ui != nullptr) {
            ui->OpenMoneyOfflineScores(offline::DeviceClockAmount(span));
        }
        if (InTutorial()) {
            offline::ZeroCooldownTimers();
        } else {
            offline::EndExpiredCooldowns(span);
        }
    }
    SaveData();
}

// Reads the clock anew instead of storing currentData, so a save on focus loss records the moment
// of leaving.
void ServerTime::SaveData() { SaveStore::Save(keys::kSavedData, DeviceClock::UtcNow()); }

}  // namespace mi
