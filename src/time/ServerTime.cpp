/*
 * Measures time away on the device clock and broadcasts the money it earns. RefreshDate reads the
 * clock, measures from the last seen moment, offers money, updates the cooldowns and saves.
 * SaveData only moves the moment forward and stores it. Both work on the one LastSeen that Seen()
 * restores.
 */
#include "time/ServerTime.h"

#include <chrono>

#include "board/Board.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "save/SaveKeys.h"
#include "time/OfflineEarnings.h"

namespace mi {
namespace {

// A scene without a Board counts as past the tutorial.
bool InTutorial() {
    const Board* game = Board::Instance();
    return game != nullptr && game->flags.isTutorial;
}

int64_t MillisOf(DateTime t) { return std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count(); }

}  // namespace

LastSeen& ServerTime::Seen() {
    // Loaded once only: a second load would replace the moment held in memory with the stored one.
    if (!restored_) {
        seen_ = LastSeen::Load(keys::kSavedData, keys::kSavedDataUptime);
        restored_ = true;
    }
    return seen_;
}

void ServerTime::Start() { RefreshDate(); }

void ServerTime::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) RefreshDate();
    SaveData();
}

void ServerTime::OnDestroy() { SaveData(); }

void ServerTime::OfferTaken() { SaveData(); }

void ServerTime::RefreshDate() {
    currentData = DeviceClock::UtcNow();
    LastSeen& seen = Seen();
    // Read before MeasureTo, which moves the moment to the current time. With no earlier moment
    // both dates are equal.
    savedData = seen.known() ? DateTime(std::chrono::milliseconds(seen.millis())) : currentData;
    const LastSeen::Away away = seen.MeasureTo(MillisOf(currentData));
    awaySeconds = away.seconds;
    if (!away.believed) {
        // The clock was set back or jumped absurdly far: nothing is paid and no cooldown ends.
        Log::InfoF("time away of ", away.claimed, " s by the device clock is not believable; nothing paid");
    } else {
        if (away.seconds < away.claimed) {
            Log::InfoF("the device clock says ", away.claimed, " s passed, its uptime only ", away.seconds, " s");
        }
        // The minimum applies to money alone: a believed 60 s offers nothing but can still end a
        // cooldown below.
        if (away.seconds > offline::kPayingSeconds && !InTutorial()) {
            offlineOffered.Emit(offline::DeviceClockAmount(away.seconds));
        }
        if (InTutorial()) {
            offline::ZeroCooldownTimers();
        } else {
            offline::EndExpiredCooldowns(away.seconds);
        }
    }
    SaveData();
}

void ServerTime::SaveData() {
    LastSeen& seen = Seen();
    if (seen.known()) {
        seen.MoveToNow();
    } else {
        // Never seen before: the device clock's time is the first moment.
        seen.MeasureTo(DeviceClock::UnixMillis());
    }
    seen.Save(keys::kSavedData, keys::kSavedDataUptime);
}

}  // namespace mi
