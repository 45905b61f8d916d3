// The thief's and the swipe fight's scene values, read and checked once.

#include <algorithm>

#include "app/scene/ConfigReader.h"
#include "app/scene/MainSceneConfig.h"

namespace mi {
namespace {

void KeepPositive(const ConfigReader& r, std::string_view key, float& value, float fallback) {
    if (value > 0) return;
    r.ReportInvalid(key, "must be above 0");
    value = fallback;
}

}  // namespace

void ReadThief(ConfigReader r, ThiefConfig& t) {
    const ThiefConfig defaults;
    r.Read("changePositionTimer", t.changePositionTimer);
    r.Read("animInDuration", t.animInDuration);
    r.Read("posOut", t.posOut);
    r.Read("iconSize", t.iconSize);
    r.Read("colliderRadius", t.colliderRadius);
    r.Read("sortingOrder", t.sortingOrder);
    // A thief that hopped every frame could never be caught.
    KeepPositive(r, "changePositionTimer", t.changePositionTimer, defaults.changePositionTimer);
    KeepPositive(r, "iconSize", t.iconSize, defaults.iconSize);
    KeepPositive(r, "colliderRadius", t.colliderRadius, defaults.colliderRadius);
    if (t.animInDuration < 0 || t.animInDuration >= t.changePositionTimer) {
        // The slide out runs inside the next thief's time on the board.
        r.ReportInvalid("animInDuration", "must be 0 or more and shorter than changePositionTimer");
        t.animInDuration = std::min(defaults.animInDuration, t.changePositionTimer / 2);
    }
}

void ReadBossFight(ConfigReader r, BossFightConfig& b) {
    const BossFightConfig defaults;
    r.Read("maxHealth", b.maxHealth);
    r.Read("bossDamagePerSwipe", b.bossDamagePerSwipe);
    r.Read("bossRewardPersent", b.bossRewardPersent);
    r.Read("bossPosition", b.bossPosition);
    r.Read("bossSize", b.bossSize);
    r.Read("bossColliderRadius", b.bossColliderRadius);
    r.Read("strikeScatterStep", b.strikeScatterStep);
    r.Read("bladeRadius", b.bladeRadius);
    r.Read("minCuttingVelocity", b.minCuttingVelocity);
    r.Read("trailLife", b.trailLife);
    r.Read("sortingOrder", b.sortingOrder);
    // A boss with no health would pay the moment it shows.
    if (b.maxHealth < 1) {
        r.ReportInvalid("maxHealth", "must be 1 or more");
        b.maxHealth = defaults.maxHealth;
    }
    // Damage is added to the health: it must take some away.
    if (b.bossDamagePerSwipe >= 0) {
        r.ReportInvalid("bossDamagePerSwipe", "must be below 0");
        b.bossDamagePerSwipe = defaults.bossDamagePerSwipe;
    }
    if (b.bossRewardPersent < 0) {
        r.ReportInvalid("bossRewardPersent", "must not be below 0");
        b.bossRewardPersent = defaults.bossRewardPersent;
    }
    KeepPositive(r, "bossSize", b.bossSize, defaults.bossSize);
    KeepPositive(r, "bossColliderRadius", b.bossColliderRadius, defaults.bossColliderRadius);
    KeepPositive(r, "bladeRadius", b.bladeRadius, defaults.bladeRadius);
    KeepPositive(r, "trailLife", b.trailLife, defaults.trailLife);
    if (b.strikeScatterStep < 0) {
        r.ReportInvalid("strikeScatterStep", "must not be below 0");
        b.strikeScatterStep = defaults.strikeScatterStep;
    }
    if (b.minCuttingVelocity < 0) {
        r.ReportInvalid("minCuttingVelocity", "must not be below 0");
        b.minCuttingVelocity = defaults.minCuttingVelocity;
    }
}

}  // namespace mi
