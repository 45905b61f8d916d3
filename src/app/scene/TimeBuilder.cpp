/*
 * Creates two time sources and a notification component, each on its own object, and stores them
 * in the controller for later wiring to reach.
 */
#include "app/config/GameSettings.h"
#include "app/scene/GameController.h"
#include "app/scene/MainSceneParts.h"
#include "platform/engine/Runtime.h"
#include "time/NotificationTest.h"
#include "time/ServerTime.h"
#include "time/TimeGetter.h"

namespace mi {

void BuildTime(Runtime& rt, const OfflineConfig& config, GameController& game) {
    const GameSettings settings = LoadGameSettings();
    auto* serverTime = rt.CreateObject("ServerTime")->AddComponent<ServerTime>();
    // WireSignals connects offlineOffered through this reference and timeGetter's, silently
    // skipping an empty one: set after it runs, that source's offers would never open the window.
    game.serverTime = serverTime;

    auto* timeGetter = rt.CreateObject("TimeGetter")->AddComponent<TimeGetter>();
    game.timeGetter = timeGetter;
    timeGetter->cup = config.cup;
    timeGetter->url = settings.timeUrl;
    timeGetter->httpOptions.connectTimeout = settings.httpConnectTimeout;
    timeGetter->httpOptions.requestTimeout = settings.httpRequestTimeout;

    GameObject* notifications = rt.CreateObject("Notifications");
    game.notificationTest = notifications->AddComponent<NotificationTest>();
}

}  // namespace mi
