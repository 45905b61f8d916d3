/*
 * Builds the driver's state as one JSON object by walking a table that pairs a key with a provider
 * function. A provider takes the session and answers with a value or nullopt. The few defined here
 * read the runtime, the clock, the log, the analytics and the language; the rest are only declared
 * here or in the included headers and live beside their own subsystem. TakeSnapshot receives the
 * table as an argument, so it can run on a shorter list than the full one.
 */
#include "app/driver/Snapshot.h"

#include "app/Application.h"
#include "app/driver/BoardSnapshot.h"
#include "app/driver/GenerationSnapshot.h"
#include "platform/analytics/Analytics.h"
#include "data/localization/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace mi::driver {

// These declarations repeat the definitions by hand, so a signature has to be changed in both
// places. They stay outside the unnamed namespace below: inside it they would name different,
// local functions and the table would not link.
std::optional<json> SnapAds(Session&);       // AdsCommand.cpp
std::optional<json> SnapGameData(Session&);       // TimeCommands.cpp
std::optional<json> SnapNotifications(Session&);  // TimeCommands.cpp
std::optional<json> SnapOffline(Session&);        // TimeCommands.cpp
std::optional<json> SnapBoss(Session&);           // BossCommands.cpp
std::optional<json> SnapCollection(Session&);     // ProgressSnapshot.cpp
std::optional<json> SnapTutorialStep(Session&);   // ProgressSnapshot.cpp
std::optional<json> SnapIsBusy(Session&);         // ProgressSnapshot.cpp
std::optional<json> SnapIsWasFirstUp(Session&);   // ProgressSnapshot.cpp
std::optional<json> SnapEvents(Session&);         // EventCommands.cpp
std::optional<json> SnapIsNotFirstBossFight(Session&);  // EventCommands.cpp
std::optional<json> SnapFingers(Session&);              // FingerSnapshot.cpp

namespace {

// The one provider here that needs the session, to reach the runtime. The others ignore the
// parameter but keep it, because the table holds a single function type.
std::optional<json> Scene(Session& s) { return json(s.app.runtime().ActiveSceneName()); }
std::optional<json> Frame(Session&) { return json(Time::frameCount); }
std::optional<json> TimeScale(Session&) { return json(Time::timeScale); }
// Every error line since the process started: a relaunch keeps those of earlier launches.
std::optional<json> LogErrors(Session&) { return json(Log::Errors()); }
// Every event text reported since this launch began, in order.
std::optional<json> AnalyticsEvents(Session&) { return json(Analytics::Events()); }
// The code of the language texts are shown in; absent in a scene without a language manager.
std::optional<json> Language(Session&) {
    const LanguageManager* manager = LanguageManager::Instance();
    if (manager == nullptr) return std::nullopt;
    return json(LanguageName(manager->language));
}

}  // namespace

// To add a key: write its provider (here, or beside its subsystem's driver commands) and
// add one line.
const std::vector<SnapshotKey>& SnapshotKeys() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid between calls. Keys must be unique: with two rows of the same key, the later
    // provider's value would replace the earlier one.
    static const std::vector<SnapshotKey> keys = {
        {"scene", Scene},
        {"frame", Frame},
        {"timeScale", TimeScale},
        {"log_errors", LogErrors},
        {"analytics", AnalyticsEvents},
        {"ads", SnapAds},
        {"language", Language},
        {"gameData", SnapGameData},
        {"notifications", SnapNotifications},
        {"offline", SnapOffline},
        {"money", SnapMoney},
        {"board", SnapBoard},
        {"stackElements", SnapStackElements},
        {"elementsInMemory", SnapElementsInMemory},
        {"elementsSurpriseInMemory", SnapElementsSurpriseInMemory},
        {"spawnRank", SnapSpawnRank},
        {"especialTimer", SnapEspecialTimer},
        {"especialTimerMax", SnapEspecialTimerMax},
        {"spawnBar", SnapSpawnBar},
        {"isTutorial", SnapIsTutorial},
        {"tutorialStep", SnapTutorialStep},
        {"isBusy", SnapIsBusy},
        {"isWasFirstUp", SnapIsWasFirstUp},
        {"fingers", SnapFingers},
        {"thief", SnapThief},
        {"isBossFight", SnapIsBossFight},
        {"boss", SnapBoss},
        {"isHappyTime", SnapIsHappyTime},
        {"isMoneyBonus", SnapIsMoneyBonus},
        {"isBonusTimeSpawn", SnapIsBonusTimeSpawn},
        {"isStopGenerate", SnapIsStopGenerate},
        {"multiplicateIndex", SnapMultiplicateIndex},
        {"labels", SnapLabels},
        {"shown", SnapShown},
        {"balance", SnapBalance},
        {"upgrades", SnapUpgrades},
        {"boosters", SnapBoosters},
        {"profile", SnapProfile},
        {"collection", SnapCollection},
        {"events", SnapEvents},
        {"isNotFirstBossFight", SnapIsNotFirstBossFight},
    };
    return keys;
}

// Providers run one after another in the order of the list. No exception is caught here, so a
// provider that throws ends the whole snapshot.
json TakeSnapshot(Session& session, const std::vector<SnapshotKey>& keys) {
    // Made an object at once: a default json is null, which is what an empty list of keys would
    // otherwise return.
    json snapshot = json::object();
    for (const SnapshotKey& k : keys) {
        // The test is on the optional, not on the value inside it, so a provider that answers
        // false, 0 or an empty list still gets its key.
        if (std::optional<json> value = k.provider(session)) snapshot[k.key] = std::move(*value);
    }
    return snapshot;
}

}  // namespace mi::driver
