#include "app/scene/EventsConfig.h"

#include "app/scene/ConfigReader.h"
#include "app/scene/NumberRows.h"

namespace mi {
namespace {

using E = EventsConfig;

// Sizes are world units on a 2.2-unit tile; times are seconds. A wobble or drift step
// shorter than a frame would start several tweens a frame (1e-9 s made a second of play take
// 55 s); lengths are bounded so no timer runs past a day.
constexpr NumberRow<E> kEventRows[] = {
    Number<&E::iconSize>("iconSize", 0.05, 20, "world units across an event's picture"),
    Number<&E::colliderRadius>("colliderRadius", 0.05, 20, "a circle of no size could never be tapped"),
    Number<&E::sortingOrder>("sortingOrder", -10000, 10000, "a drawing order"),
};
constexpr NumberRow<E> kGiftRows[] = {
    Number<&E::giftLife>("life", 0.5, 3600, "seconds a gift stays; one of no life would vanish in the frame it came"),
    Number<&E::giftTilt>("tilt", 0, 90, "degrees of the wobble each way"),
    Number<&E::giftWobbleStep>("wobbleStep", 0.02, 10, "seconds of one wobble step, at least a frame"),
    Number<&E::giftStretch>("stretch", 0.1, 10, "the wobble's scale"),
};
constexpr NumberRow<E> kHappyPickupRows[] = {
    Number<&E::happyCircles>("circles", 0, 100, "confetti dots round the face"),
    Number<&E::happyRadius>("radius", 0, 20, "world units the dots drift out"),
    Number<&E::happyDrift>("drift", 0.02, 60, "seconds of one drift; a drift of no time never waits"),
    Number<&E::happyPulse>("pulse", 0.1, 10, "the face's pulse scale"),
};
constexpr NumberRow<E> kPiggyRows[] = {
    Number<&E::piggyTime>("piggyTime", 0.5, 600, "seconds of the flight across the board"),
    Number<&E::piggyTilt>("tilt", 0, 90, "degrees of the wobble each way"),
    Number<&E::piggyWobbleStep>("wobbleStep", 0.02, 10, "seconds of one wobble step, at least a frame"),
    Number<&E::piggyStretch>("stretch", 0.1, 10, "the wobble's scale"),
    Number<&E::piggySize>("size", 0.05, 20, "world units across the piggy"),
};
constexpr NumberRow<E> kBannerRows[] = {
    Number<&E::bannerAnimIn>("animInDuration", 0.02, 60, "seconds of the banner's drop"),
    Number<&E::bannerPositionIn>("positionIn", -5000, 5000, "canvas units below the top edge"),
    Number<&E::bannerPositionOut>("positionOut", -5000, 5000, "canvas units above the top edge"),
};
constexpr NumberRow<E> kMagnetRows[] = {
    Number<&E::magnetDuration>("duration", 1, 86400, "seconds one run of the magnet merges"),
    Number<&E::magnetEndRightPos>("endRightPos", -5000, 5000, "canvas units the rings slide"),
    Number<&E::magnetEndLeftPos>("endLeftPOs", -5000, 5000, "canvas units the rings slide"),
};

struct PathPoints {
    std::vector<Vec2> points;
};
constexpr NumberRow<PathPoints> kPathRows[] = {
    Number<&PathPoints::points>("points", -100, 100, "world points of the flight, the screen and a little beyond"),
};

void ReadGifts(ConfigReader r, EventsConfig& e) {
    if (r.Has("kinds")) {
        std::vector<GiftKindConfig> kinds;
        for (ConfigReader& kind : r.Children("kinds")) {
            GiftKindConfig k;
            kind.Read("elementRank", k.elementRank);
            kind.Read("sparkles", k.sparkles);
            if (k.elementRank < -1 || k.elementRank > 10000) {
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
    ReadNumbers<E>(r, e, kGiftRows);
}

void ReadPiggy(ConfigReader r, EventsConfig& e) {
    if (r.Has("paths")) {
        std::vector<std::vector<Vec2>> paths;
        for (ConfigReader& path : r.Children("paths")) {
            PathPoints read;
            ReadNumbers<PathPoints>(path, read, kPathRows);
            if (read.points.size() >= 2) {
                paths.push_back(read.points);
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
    ReadNumbers<E>(r, e, kPiggyRows);
}

}  // namespace

void ReadEvents(ConfigReader r, EventsConfig& e) {
    ReadNumbers<E>(r, e, kEventRows);
    ReadGifts(r.Child("gift"), e);
    {
        ConfigReader happy = r.Child("happyPickup");
        ReadNumbers<E>(happy, e, kHappyPickupRows);
    }
    ReadPiggy(r.Child("piggy"), e);
    {
        ConfigReader banner = r.Child("happyTime");
        ReadNumbers<E>(banner, e, kBannerRows);
    }
    ConfigReader magnet = r.Child("magnet");
    ReadNumbers<E>(magnet, e, kMagnetRows);
}

}  // namespace mi
