/*
 * Ties the JSON keys of the scene's events section to the fields of EventsConfig through tables of
 * rows, each with the range its value must keep. Reading and auditing go through the same rows, so
 * a limit changed here changes both. The piggy bank's flights are a list of lists, which get their
 * own pair of functions: one fills the field from JSON, the other checks a finished config.
 * EventsSection hands the whole tree of tables to the scene's table as one row.
 */
#include "app/scene/EventsConfig.h"

#include "app/scene/SceneSections.h"

namespace mi {
namespace {

using E = EventsConfig;

// Sizes are world units on a 2.2-unit tile; times are seconds. A wobble or drift step
// shorter than a frame would start several tweens a frame (1e-9 s made a second of play take
// 55 s); lengths are bounded so no timer runs past a day.
constexpr Setting<GiftKindConfig> kGiftKindRows[] = {
    Field<&GiftKindConfig::elementRank>("elementRank", Between(-1, 10000), {},
                                        "must be -1 (the highest discovered rank), 0 (the spawn rank) or a rank"),
    Field<&GiftKindConfig::sparkles>("sparkles"),
};

// The number of kinds must match gameController.surpriceProbability: a scene rule compares the
// sizes after reading and puts both lists back to their defaults when they differ, so a new kind
// needs its chance too.
constexpr Setting<E> kGiftRows[] = {
    Items<&E::giftKinds, kGiftKindRows>("kinds", AtLeastItems(1, "needs at least one gift kind")),
    Field<&E::giftLife>("life", Between(0.5, 3600), "seconds a gift stays; one of no life would vanish in the frame it came"),
    Field<&E::giftTilt>("tilt", Between(0, 90), "degrees of the wobble each way"),
    Field<&E::giftWobbleStep>("wobbleStep", Between(0.02, 10), "seconds of one wobble step, at least a frame"),
    Field<&E::giftStretch>("stretch", Between(0.1, 10), "the wobble's scale"),
};

constexpr Setting<E> kHappyPickupRows[] = {
    Field<&E::happyCircles>("circles", Between(0, 100), "confetti dots round the face"),
    Field<&E::happyRadius>("radius", Between(0, 20), "world units the dots drift out"),
    Field<&E::happyDrift>("drift", Between(0.02, 60), "seconds of one drift; a drift of no time never waits"),
    Field<&E::happyPulse>("pulse", Between(0.1, 10), "the face's pulse scale"),
};

// One flight of the piggy bank across the board.
struct PathPoints {
    // A row reaches its value through a member pointer, so the bare vector of a flight is wrapped
    // in a struct to be read and audited by a table.
    std::vector<Vec2> points;
};
constexpr Setting<PathPoints> kPathRows[] = {
    Field<&PathPoints::points>("points", Between(-100, 100), "world points of the flight, the screen and a little beyond"),
};

// A flight needs two points; one that has fewer is left out, and a list with none left keeps
// the default flights.
void ReadPiggyPaths(JsonReader& r, E& e, const Setting<E>&) {
    std::optional<std::vector<JsonReader>> list = r.List("paths");
    if (!list) return;
    // Gathered apart from e.piggyPaths, so the default flight survives until at least one usable
    // path is known. The file's flights then replace the default and are not added to it.
    std::vector<std::vector<Vec2>> paths;
    for (JsonReader& path : *list) {
        PathPoints read;
        ReadSettings(path, kPathRows, read);
        // Paths of 5, 1 and 2 points leave two flights: the second is reported and the third moves
        // up to index 1.
        if (read.points.size() >= 2) {
            paths.push_back(std::move(read.points));
        } else {
            path.Report("points", "a flight needs at least two points, so this path is left out");
        }
    }
    // An empty list ends here too, as does one whose paths were all left out.
    if (paths.empty()) {
        r.Report("paths", "holds no usable flight path");
    } else {
        e.piggyPaths = std::move(paths);
    }
}

// Changes nothing in the config: each finding becomes one line in out, led by the path of the
// setting, and lines already there stay.
void AuditPiggyPaths(const E& e, const Setting<E>& row, const std::string& prefix, std::vector<std::string>& out) {
    const std::string at = JoinPath(prefix, row.key);
    if (e.piggyPaths.empty()) out.push_back(at + ": holds no usable flight path");
    for (size_t i = 0; i < e.piggyPaths.size(); ++i) {
        const std::string path = IndexPath(at, i);
        if (e.piggyPaths[i].size() < 2) out.push_back(path + ".points: a flight needs at least two points");
        // The row table works on PathPoints, so the flight is copied into a temporary one; the
        // lines that come back are moved into out.
        for (std::string& line : AuditSettings(kPathRows, PathPoints{e.piggyPaths[i]}, path)) out.push_back(std::move(line));
    }
}

constexpr Setting<E> kPiggyRows[] = {
    Field<&E::piggyTime>("piggyTime", Between(0.5, 600), "seconds of the flight across the board"),
    Custom<E>("paths", ReadPiggyPaths, AuditPiggyPaths),
    Field<&E::piggyTilt>("tilt", Between(0, 90), "degrees of the wobble each way"),
    Field<&E::piggyWobbleStep>("wobbleStep", Between(0.02, 10), "seconds of one wobble step, at least a frame"),
    Field<&E::piggyStretch>("stretch", Between(0.1, 10), "the wobble's scale"),
    Field<&E::piggySize>("size", Between(0.05, 20), "world units across the piggy"),
};

constexpr Setting<E> kBannerRows[] = {
    Field<&E::bannerAnimIn>("animInDuration", Between(0.02, 60), "seconds of the banner's drop"),
    Field<&E::bannerPositionIn>("positionIn", Between(-5000, 5000), "canvas units below the top edge"),
    Field<&E::bannerPositionOut>("positionOut", Between(-5000, 5000), "canvas units above the top edge"),
};

constexpr Setting<E> kMagnetRows[] = {
    Field<&E::magnetDuration>("duration", Between(1, 86400), "seconds one run of the magnet merges"),
    Field<&E::magnetEndRightPos>("endRightPos", Between(-5000, 5000), "canvas units the rings slide"),
    Field<&E::magnetEndLeftPos>("endLeftPOs", Between(-5000, 5000), "canvas units the rings slide"),
};

// The sections below carry no member pointer: they nest the JSON while the struct stays flat, so
// gift.life lands in giftLife. That also lets gift and piggy both use the keys tilt and
// wobbleStep.
constexpr Setting<E> kEventRows[] = {
    Field<&E::iconSize>("iconSize", Between(0.05, 20), "world units across an event's picture"),
    Field<&E::colliderRadius>("colliderRadius", Between(0.05, 20), "a circle of no size could never be tapped"),
    Field<&E::sortingOrder>("sortingOrder", Between(-10000, 10000), "a drawing order"),
    Section<kGiftRows>("gift"),
    Section<kHappyPickupRows>("happyPickup"),
    Section<kPiggyRows>("piggy"),
    Section<kBannerRows>("happyTime"),
    Section<kMagnetRows>("magnet"),
};

}  // namespace

// Here the member pointer steps from MainSceneConfig into its events field. The tables are
// constexpr, so they are ready when the scene's own table calls this during start-up.
Setting<MainSceneConfig> EventsSection() { return Section<&MainSceneConfig::events, kEventRows>("events"); }

}  // namespace mi
