#pragma once
// Every key the game keeps between launches, in one place, with the type it is saved and
// loaded with and the default a load falls back to. Load each key with exactly this type:
// a key saved as float and loaded as int reads as a wrong shape and gives the default.

#include <string>
#include <string_view>

namespace mi::keys {

// ---- SaveStore ("save.json") ----

// bool, default true. Written by GameController.SaveData even while the tutorial runs;
// the end of the tutorial saves false. While it is true no other progress is saved.
inline constexpr std::string_view kIsTutorial = "isTutorial";
// int, default 0: the spawn rank. Wins over upgrade 2's level ("bonusLevel2") at start.
inline constexpr std::string_view kCurrentElementsRang = "currentElementsRang";
// EndlessFloat {"value", "log"}, default zero.
inline constexpr std::string_view kMoneyScores = "moneyScores";
// double, default 5 (maxGlobalTimer).
inline constexpr std::string_view kGlobalTimer = "globalTimer";
// double, written but never read back: the generation period is recomputed at start.
inline constexpr std::string_view kEspecialTimerMax = "especialTimerMax";
// float, default 1. Keeps its fraction (1.2 reads back as 1.2).
inline constexpr std::string_view kMultiplicateIndex = "multiplicateIndex";
// float, default the scene's maxTimerSurprise: the gift period. One outside the scene's
// minTimerSurprise to maxTimerSurprise loads as the period of upgrade 3's level.
inline constexpr std::string_view kMaxTimerSurprise = "maxTimerSurprise";
// bool, default false; true once money first reached 1000.
inline constexpr std::string_view kIsNotFirstBossFight = "isNotFirstBossFight";
// int, default 0: the elements of a watched gift still to land, and int, default 0, their
// rank. A drop cut short by a quit or a kill goes on at the next launch: it was paid for.
inline constexpr std::string_view kSurpriseElementsCount = "surpriseElementsCount";
inline constexpr std::string_view kRandomRang = "randomRang";
// list of SaveElementProperty, one per board position in board order; default the empty
// list. Loaded only when the key exists and the tutorial does not run.
inline constexpr std::string_view kElementPositions = "elementPositions";

// int: the level of upgrade 0..4, default the level the scene gives that upgrade.
inline constexpr std::string_view kBonusLevelPrefix = "bonusLevel";
inline constexpr int kBonusLevelCount = 5;
// "bonusLevel0" .. "bonusLevel4": the prefix and the upgrade index in decimal, no separator.
std::string BonusLevelKey(int index);

// bool, default false: true while the booster's cooldown runs.
inline constexpr std::string_view kIsActiveMoneyBonus = "isActiveMoneyBonus";
inline constexpr std::string_view kIsActiveReputationBonus = "isActiveReputationBonus";
inline constexpr std::string_view kIsActiveMaxSpawnBonus = "isActiveMaxSpawnBonus";
inline constexpr std::string_view kIsActiveMagnetBonus = "isActiveMagnetBonus";
// float, seconds of cooldown left. Default 299 (the cooldown length) for BonusController.Load,
// 0 for the offline-time bookkeeping.
inline constexpr std::string_view kTimerMoneyBonus = "timerMoneyBonus";
inline constexpr std::string_view kTimerReputationBonus = "timerReputationBonus";
inline constexpr std::string_view kTimerMaxSpawnBonus = "timerMaxSpawnBonus";
inline constexpr std::string_view kTimerMagnetBonus = "timerMagnetBonus";
// float, seconds of the booster's effect left, 0 when it does not run. Absent (a save from
// before they were kept): a running cooldown gives the effect what its cooldown has left
// past the cooldown's last stretch, as the two start together.
inline constexpr std::string_view kBonusMoneyTimer = "bonusMoneyTimer";
inline constexpr std::string_view kBonusReputationTimer = "bonusReputationTimer";
inline constexpr std::string_view kMaxTimeSpawnTimer = "maxTimeSpawnTimer";
inline constexpr std::string_view kMagnetTimer = "magnetTimer";
// date-time and SavedUptime, default none: when the booster clocks above were saved, kept as
// the time trackers keep theirs (LastSeen), so a relaunch takes the time away from both.
// Absent (a save from before): the device-clock tracker's moment ("savedData") stands in.
inline constexpr std::string_view kBoostersSeen = "boostersSeen";
inline constexpr std::string_view kBoostersSeenUptime = "boostersSeenUptime";

// The player's figures for the profile (PlayerStats), each default nothing yet:
// double, seconds played in the main scene, default 0;
inline constexpr std::string_view kStatTimePlayed = "statTimePlayed";
// int64, merges made, default 0;
inline constexpr std::string_view kStatMerges = "statMerges";
// int, the highest rank any element reached, default -1 (none);
inline constexpr std::string_view kStatHighestRank = "statHighestRank";
// EndlessFloat, all money earned (income, rewards, offline earnings; never spending), default zero;
inline constexpr std::string_view kStatMoneyEarned = "statMoneyEarned";
// int64, money ticks that paid something, default 0;
inline constexpr std::string_view kStatTicksPaid = "statTicksPaid";
// int64, boosters the player switched on (advertisements watched to the end, the tutorial's gift), default 0.
inline constexpr std::string_view kStatBoostersUsed = "statBoostersUsed";

// list of int: the levels of the design's older upgrade controller, which the game does not
// have; nothing reads or writes the key, it stays taken so no other value gets its name.
inline constexpr std::string_view kBonusLevels = "bonusLevels";
// list of SavedProperty, one per discovered-rank entry in rank order; default the in-memory
// list. Loaded only when the key exists; entries are restored by position.
inline constexpr std::string_view kCollection = "collection";
// date-time (UTC, "2026-12-23T10:15:00.123Z"), default the current UTC time: when
// ServerTime last saved.
inline constexpr std::string_view kSavedData = "savedData";
// SavedUptime, default none: the device's uptime when savedData was last moved, which bounds
// the next time away measured from it while the device has not restarted.
inline constexpr std::string_view kSavedDataUptime = "savedDataUptime";

// text: a decimal number of milliseconds since 1970-01-01 00:00 UTC; absent means no time
// away. One key per scene: the prefix followed by the active scene's name.
inline constexpr std::string_view kSceneDataPrefix = "data";
std::string SceneDataKey(std::string_view sceneName);
// SavedUptime, default none: the same bound for that scene's time, under the scene key
// followed by "Uptime" ("dataMainMenuUptime").
std::string SceneDataUptimeKey(std::string_view sceneName);

// ---- Preferences ("prefs.json") ----

// int, default 0: screen pixel height divided by pixel width (integer division); 1 means
// the screen fitting matches the height, anything else the width.
inline constexpr std::string_view kScreenSize = "screenSize";
// text, a language code ("RU"); absent until the player first picks a language. The next
// launch opens in it; without it the game follows the device's language.
inline constexpr std::string_view kLanguage = "language";
// int, default 0: how many times the game was launched on this data folder, this launch
// included (the log's "launch N"); a value below 0 counts from 0.
inline constexpr std::string_view kLaunches = "launches";

}  // namespace mi::keys
