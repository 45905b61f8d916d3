#include "time/ServerTime.h"

#include <chrono>

#include "board/GameController.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"
#include "time/MoneyOfflineOffer.h"
#include "time/OfflineEarnings.h"

namespace mi {
namespace {

bool InTutorial() {
    const GameController* game = GameController::Instance();
    return game != nullptr && game->isTutorial;
}

double SecondsBetween(DateTime from, DateTime to) { return std::chrono::duration<double>(to - from).count(); }

}  // namespace

void ServerTime::Start() {
    gameUI = FindObjectOfType<MoneyOfflineOffer>();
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
        savedData = currentData;
    }
    if (!offline::IsBelievable(span)) {
        // The clock was set back or jumped absurdly far: nothing is paid and no cooldown ends;
        // the time saved below becomes the new reference.
        Log::InfoF("time away of ", span, " s by the device clock is not believable; nothing paid");
    } else {
        if (span > offline::kPayingSeconds && !InTutorial() && gameUI != nullptr) {
            gameUI->OpenMoneyOfflineScores(offline::DeviceClockAmount(span));
        }
        if (InTutorial()) {
            offline::ZeroCooldownTimers();
        } else {
            offline::EndExpiredCooldowns(span);
        }
    }
    SaveData();
}

void ServerTime::SaveData() { SaveStore::Save(keys::kSavedData, DeviceClock::UtcNow()); }

}  // namespace mi
