// The thief's and the swipe fight's scene values, read and checked once.

#include <algorithm>

#include "app/scene/SceneSections.h"

namespace mi {
namespace {

using T = ThiefConfig;
using B = BossFightConfig;

// A row ties a field to its key, its range and a phrase about it. Rows look at one field at a
// time: they would accept a slide of 60 seconds with a stay of 0.1, which is why the rule below
// compares the two.
constexpr Setting<T> kThiefRows[] = {
    Field<&T::changePositionTimer>("changePositionTimer", Between(0.1, 600),
                                   "seconds on one position; a thief that hopped every frame could never be caught"),
    Field<&T::animInDuration>("animInDuration", Between(0, 60), "seconds of the slide in and out"),
    Field<&T::posOut>("posOut", Between(-20, 20), "the icon's local height when slid out"),
    Field<&T::iconSize>("iconSize", Between(0.05, 20), "world units across the thief's picture"),
    Field<&T::colliderRadius>("colliderRadius", Between(0.05, 20), "world units a finger catches it within"),
    Field<&T::sortingOrder>("sortingOrder", Between(-10000, 10000), "a drawing order"),
};

constexpr Rule<T> kThiefRules[] = {
    // The slide out runs inside the next thief's time on the board.
    {"the slide shorter than a stay on one position",
     [](JsonReader& r, T& t) {
         // Equal times fail as well: a slide of 2 seconds needs a stay longer than 2.
         if (t.animInDuration < t.changePositionTimer) return;
         r.Report("animInDuration", "must be shorter than changePositionTimer");
         // After the report the slide is replaced, so the pair keeps the rule. The default slide
         // is used unless half the stay is shorter: a stay of 0.4 seconds allows 0.2 at most. For
         // any stay above zero, half of it is strictly shorter, so the rule holds.
         t.animInDuration = std::min(ThiefConfig{}.animInDuration, t.changePositionTimer / 2);
     }},
};

// The damage range ends at -1, so 0 is refused and a cut always lowers the health. With a
// maxHealth of 100 and a damage of -10, ten cuts bring it to 0.
constexpr Setting<B> kBossRows[] = {
    Field<&B::maxHealth>("maxHealth", Between(1, 1000000), "a boss with no health would pay the moment it shows"),
    // Damage is added to the health: it must take some away.
    Field<&B::bossDamagePerSwipe>("bossDamagePerSwipe", Between(-1000000, -1), "health a cut takes, as a negative number"),
    Field<&B::bossRewardPersent>("bossRewardPersent", Between(0, 10), "the share of the money a win pays"),
    Field<&B::bossPosition>("bossPosition", Between(-50, 50), "world point of the boss's centre"),
    Field<&B::bossSize>("bossSize", Between(0.05, 50), "world units across the boss's picture"),
    Field<&B::bossColliderRadius>("bossColliderRadius", Between(0.05, 50), "world units it is cut within"),
    Field<&B::strikeScatterStep>("strikeScatterStep", Between(0, 5), "world units per step of a hit's scatter"),
    Field<&B::bladeRadius>("bladeRadius", Between(0.01, 20), "world units of the blade's edge"),
    Field<&B::minCuttingVelocity>("minCuttingVelocity", Between(0, 100), "distance a frame times the frame time a cut needs"),
    Field<&B::trailLife>("trailLife", Between(0.01, 60), "seconds a dot of the trail stays"),
    Field<&B::sortingOrder>("sortingOrder", Between(-10000, 10000), "a drawing order"),
};

}  // namespace

Setting<MainSceneConfig> ThiefSection() { return Section<&MainSceneConfig::thief, kThiefRows, kThiefRules>("thief"); }

// No rule table is passed, so values are not compared with one another: a collider radius larger
// than the boss's picture is accepted as long as both are in range.
Setting<MainSceneConfig> BossFightSection() { return Section<&MainSceneConfig::bossFight, kBossRows>("bossFight"); }

}  // namespace mi
