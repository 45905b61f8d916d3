/*
 * Fills the settings of the board's events from their section of the scene data. ReadEvents reads
 * the values the event objects share, then hands each child section to its own helper, and all of
 * them write into the same EventsConfig. Values with a limit are read first and checked
 * afterwards, so a bad one is reported under its key and replaced from a fresh set of defaults,
 * while the rest of the section stands.
 */
#include "app/scene/EventsConfig.h"

#include "app/scene/ConfigReader.h"

namespace mi {
namespace {

// Written as a test for being above 0, so a value that is not a number fails it too and gets the
// fallback. Call it after the key was read; a check placed earlier would miss the file's value.
void Positive(const ConfigReader& r, std::string_view key, float& value, float fallback) {
    if (value > 0) return;
    r.ReportInvalid(key, "must be above 0");
    value = fallback;
}

void ReadGifts(ConfigReader r, EventsConfig& e, const EventsConfig& defaults) {
    // The list is gathered apart and replaces the present one only if it has an entry, so an empty
    // list leaves the present gift kinds.
    if (r.Has("kinds")) {
        std::vector<GiftKindConfig> kinds;
        for (ConfigReader& kind : r.Children("kinds")) {
            GiftKindConfig k;
            kind.Read("elementRank", k.elementRank);
            kind.Read("sparkles", k.sparkles);
            // -1, 0 and higher ranks pass, with no upper limit here; -3 is reported and becomes 0,
            // the spawn rank.
            if (k.elementRank < -1) {
                kind.ReportInvalid("elementRank", "must be -1 (the highest discovered rank), 0 (the spawn rank) or a rank");
                k.elementRank = 0;
            }
            kinds.push_back(k);
        }
        if (kinds.empty()) {
            r.ReportInvalid("kinds", "needs at least one gift kind");
        } else {
            e.giftKinds = kinds;
        }
    }
    r.Read("life", e.giftLife);
    r.Read("tilt", e.giftTilt);
    r.Read("wobbleStep", e.giftWobbleStep);
    r.Read("stretch", e.giftStretch);
    // A gift of no life would vanish in the frame it came.
    Positive(r, "life", e.giftLife, defaults.giftLife);
    Positive(r, "wobbleStep", e.giftWobbleStep, defaults.giftWobbleStep);
}

void ReadHappyPickup(ConfigReader r, EventsConfig& e, const EventsConfig& defaults) {
    r.Read("circles", e.happyCircles);
    r.Read("radius", e.happyRadius);
    r.Read("drift", e.happyDrift);
    r.Read("pulse", e.happyPulse);
    // 0 is allowed here; -2 is reported and gives way to the default.
    if (e.happyCircles < 0) {
        r.ReportInvalid("circles", "must not be below 0");
        e.happyCircles = defaults.happyCircles;
    }
    // A drift of no time would turn its routine into a loop that never waits.
    Positive(r, "drift", e.happyDrift, defaults.happyDrift);
}

void ReadPiggy(ConfigReader r, EventsConfig& e, const EventsConfig& defaults) {
    r.Read("piggyTime", e.piggyTime);
    if (r.Has("paths")) {
        std::vector<std::vector<Vec2>> paths;
        for (ConfigReader& path : r.Children("paths")) {
            std::vector<Vec2> points;
            // Two points make the shortest flight. Of three paths with 5, 1 and 2 points, the
            // first and last are kept in their order; if none is left, the present paths stay.
            if (path.Read("points", points) && points.size() >= 2) {
                paths.push_back(points);
            } else {
                path.ReportInvalid("points", "a flight needs at least two points, so this path is left out");
            }
        }
        if (paths.empty()) {
            r.ReportInvalid("paths", "holds no usable flight path");
        } else {
            e.piggyPaths = paths;
        }
    }
    r.Read("tilt", e.piggyTilt);
    r.Read("wobbleStep", e.piggyWobbleStep);
    r.Read("stretch", e.piggyStretch);
    r.Read("size", e.piggySize);
    Positive(r, "piggyTime", e.piggyTime, defaults.piggyTime);
    Positive(r, "wobbleStep", e.piggyWobbleStep, defaults.piggyWobbleStep);
    Positive(r, "size", e.piggySize, defaults.piggySize);
}

void ReadBanner(ConfigReader r, EventsConfig& e, const EventsConfig& defaults) {
    r.Read("animInDuration", e.bannerAnimIn);
    r.Read("positionIn", e.bannerPositionIn);
    r.Read("positionOut", e.bannerPositionOut);
    Positive(r, "animInDuration", e.bannerAnimIn, defaults.bannerAnimIn);
}

void ReadMagnet(ConfigReader r, EventsConfig& e, const EventsConfig& defaults) {
    r.Read("duration", e.magnetDuration);
    r.Read("endRightPos", e.magnetEndRightPos);
    r.Read("endLeftPOs", e.magnetEndLeftPos);
    Positive(r, "duration", e.magnetDuration, defaults.magnetDuration);
}

}  // namespace

void ReadEvents(ConfigReader r, EventsConfig& e) {
    // Made fresh, so the fallbacks do not depend on what the caller's struct held before.
    const EventsConfig defaults;
    r.Read("iconSize", e.iconSize);
    r.Read("colliderRadius", e.colliderRadius);
    r.Read("sortingOrder", e.sortingOrder);
    Positive(r, "iconSize", e.iconSize, defaults.iconSize);
    // A circle of no size could never be tapped.
    Positive(r, "colliderRadius", e.colliderRadius, defaults.colliderRadius);
    ReadGifts(r.Child("gift"), e, defaults);
    ReadHappyPickup(r.Child("happyPickup"), e, defaults);
    ReadPiggy(r.Child("piggy"), e, defaults);
    ReadBanner(r.Child("happyTime"), e, defaults);
    ReadMagnet(r.Child("magnet"), e, defaults);
}

}  // namespace mi
