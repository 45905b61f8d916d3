// The thief's and the swipe fight's scene values, read and checked once.

#include <algorithm>

#include "app/scene/ConfigReader.h"
#include "app/scene/MainSceneConfig.h"
#include "app/scene/NumberRows.h"

namespace mi {
namespace {

using T = ThiefConfig;
using B = BossFightConfig;

constexpr NumberRow<T> kThiefRows[] = {
    Number<&T::changePositionTimer>("changePositionTimer", 0.1, 600, "seconds on one position; a thief that hopped every frame could never be caught"),
    Number<&T::animInDuration>("animInDuration", 0, 60, "seconds of the slide in and out"),
    Number<&T::posOut>("posOut", -20, 20, "the icon's local height when slid out"),
    Number<&T::iconSize>("iconSize", 0.05, 20, "world units across the thief's picture"),
    Number<&T::colliderRadius>("colliderRadius", 0.05, 20, "world units a finger catches it within"),
    Number<&T::sortingOrder>("sortingOrder", -10000, 10000, "a drawing order"),
};

constexpr NumberRow<B> kBossRows[] = {
    Number<&B::maxHealth>("maxHealth", 1, 1000000, "a boss with no health would pay the moment it shows"),
    // Damage is added to the health: it must take some away.
    Number<&B::bossDamagePerSwipe>("bossDamagePerSwipe", -1000000, -1, "health a cut takes, as a negative number"),
    Number<&B::bossRewardPersent>("bossRewardPersent", 0, 10, "the share of the money a win pays"),
    Number<&B::bossPosition>("bossPosition", -50, 50, "world point of the boss's centre"),
    Number<&B::bossSize>("bossSize", 0.05, 50, "world units across the boss's picture"),
    Number<&B::bossColliderRadius>("bossColliderRadius", 0.05, 50, "world units it is cut within"),
    Number<&B::strikeScatterStep>("strikeScatterStep", 0, 5, "world units per step of a hit's scatter"),
    Number<&B::bladeRadius>("bladeRadius", 0.01, 20, "world units of the blade's edge"),
    Number<&B::minCuttingVelocity>("minCuttingVelocity", 0, 100, "distance a frame times the frame time a cut needs"),
    Number<&B::trailLife>("trailLife", 0.01, 60, "seconds a dot of the trail stays"),
    Number<&B::sortingOrder>("sortingOrder", -10000, 10000, "a drawing order"),
};

}  // namespace

void ReadThief(ConfigReader r, ThiefConfig& t) {
    const ThiefConfig defaults;
    ReadNumbers<T>(r, t, kThiefRows);
    if (t.animInDuration >= t.changePositionTimer) {
        // The slide out runs inside the next thief's time on the board.
        r.ReportInvalid("animInDuration", "must be shorter than changePositionTimer");
        t.animInDuration = std::min(defaults.animInDuration, t.changePositionTimer / 2);
    }
}

void ReadBossFight(ConfigReader r, BossFightConfig& b) { ReadNumbers<B>(r, b, kBossRows); }

}  // namespace mi
