// The start-up and time side of the driver: the device clock, the element table, the
// notifications sent and the offline-money offer.

#include "app/driver/Command.h"
#include "app/driver/Snapshot.h"
#include "data/GameData.h"
#include "platform/engine/DeviceClock.h"
#include "platform/notify/LocalNotifier.h"
#include "ui/GameUI.h"

namespace mi::driver {

// Moves the device's UTC clock; frame time is untouched. Negative sets it back.
json Clock(Session&, const Args& args) {
    const double seconds = args.Number("advance");
    // Past a thousand years the clock's own range is at risk; no player test needs it.
    if (std::abs(seconds) > 3.2e10) throw CommandError("advance: at most 3.2e10 seconds either way");
    DeviceClock::Advance(seconds);
    return {{"unixMillis", DeviceClock::UnixMillis()}};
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
