// The start-up and time side of the driver: the device clock, the element table, the
// notifications sent and the offline-money offer.

#include <cmath>
#include <string>

#include "app/driver/Command.h"
#include "app/driver/Snapshot.h"
#include "data/GameData.h"
#include "platform/engine/DeviceClock.h"
#include "platform/notify/LocalNotifier.h"
#include "ui/GameUI.h"

namespace mi::driver {

// Moves the device's clocks; frame time is untouched. "advance" is time passing for the
// device (the wall clock and the uptime both move on, never back); "shift" moves the wall
// clock alone, either way, as a player who changes the clock does.
json Clock(Session&, const Args& args) {
    if (args.Has("advance") == args.Has("shift")) throw CommandError("clock: expected one of advance or shift");
    const bool advance = args.Has("advance");
    const double seconds = args.Number(advance ? "advance" : "shift");
    // Past a thousand years the clock's own range is at risk; no player test needs it.
    if (std::abs(seconds) > 3.2e10) {
        throw CommandError(std::string(advance ? "advance" : "shift") + ": at most 3.2e10 seconds either way");
    }
    if (!advance) {
        DeviceClock::Shift(seconds);
    } else if (!DeviceClock::Advance(seconds)) {
        throw CommandError("advance: time only passes forward; shift sets the wall clock back");
    }
    return {{"unixMillis", DeviceClock::UnixMillis()}, {"uptimeMillis", DeviceClock::Uptime().count()}};
}

// Every record of the element table, in load order.
std::optional<json> SnapGameData(Session&) {
    json list = json::array();
    for (const ElementInfo& e : GameData::elements) {
        list.push_back({{"id", e.id}, {"reputationScores", e.reputationScores}, {"description", e.description}});
    }
    return list;
}

// Every notification request kept since the last clearing, in order.
std::optional<json> SnapNotifications(Session&) {
    json list = json::array();
    for (const NotificationRequest& r : LocalNotifier::Requests()) list.push_back(ToJson(r));
    return list;
}

// The offline-money window: whether it is open, the amount it would credit and what it says.
std::optional<json> SnapOffline(Session&) {
    const GameUI* ui = GameUI::Instance();
    if (ui == nullptr) return std::nullopt;
    const TextLabel* label = ui->moneyOfferText.Get();
    return json{{"shown", ui->IsMoneyOfflineOfferShown()},
                {"countMoney", {{"value", ui->countMoney.value}, {"log", ui->countMoney.log}}},
                {"text", label != nullptr ? label->text() : std::string()}};
}

}  // namespace mi::driver
