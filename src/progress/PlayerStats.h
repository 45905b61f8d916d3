#pragma once
// The player's own figures for the profile window, kept in the save: how long they have
// played, how many merges, the highest rank any element of theirs reached, the money earned
// (income and rewards, never counting what was spent), the money ticks that paid, and the
// boosters they used. The board and the boosters count through the static hooks, which do
// nothing in a scene without a PlayerStats.

#include <cstdint>
#include <string>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Singleton.h"

namespace mi {

struct PlayerStatistics {
    double timePlayed = 0;  // seconds the main scene ran, frozen windows included
    int64_t merges = 0;
    int32_t highestRank = -1;  // -1: no element yet
    EndlessFloat moneyEarned;
    int64_t ticksPaid = 0;
    int64_t boostersUsed = 0;
};

class PlayerStats : public SceneSingleton<PlayerStats> {
public:
    // The time played is marked for the save this often (and written with everything else on
    // focus loss and at the scene's end), not every frame: a write a frame would cost a
    // durable write a frame.
    static constexpr double kTimeSaveSeconds = 10;

    const PlayerStatistics& statistics() const { return stats_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Hooks where the things happen.
    static void CountMerge();
    static void CountElement(int32_t rank);
    static void CountMoneyEarned(const EndlessFloat& amount);
    static void CountTickPaid();
    static void CountBoosterUsed();

    // "2 h 05 min", "4 min 12 s", "35 s": the time played as the profile shows it, in the
    // player's language.
    static std::string PlayTimeText(double seconds);

    // The writer of the save's profile part (SaveSchedule.h).
    void Save();

private:
    void MarkDirty();
    PlayerStatistics stats_;
    double unsavedTime_ = 0;
};

}  // namespace mi
