// The tutorial's scene values, read and checked once.

#include <vector>

#include "app/scene/SceneSections.h"

namespace mi {
namespace {

using Tu = TutorialConfig;

// The veil is written as its four channels, red, green, blue and alpha.
std::vector<float> Channels(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color FromChannels(const std::vector<float>& v) { return Color{v[0], v[1], v[2], v[3]}; }

constexpr Setting<Tu> kTutorialRows[] = {
    Field<&Tu::freeTutorialGameTime>("freeTutorialGameTime", Between(1, 3600), "seconds of free play before the next stage"),
    Field<&Tu::maxBusyTimer>("maxBusyTimer", Between(0.1, 600), "seconds between the tries of a step held back"),
    Converted<&Tu::veilColor, std::vector<float>, FromChannels, Channels>(
        "veilColor", Between(0, 1).Count(4, "needs four values 0 to 1: red, green, blue, alpha"),
        "red, green, blue and alpha, each 0 to 1"),
    Field<&Tu::veilSortingOrder>("veilSortingOrder", Between(-10000, 10000), "a drawing order"),
};

}  // namespace

Setting<MainSceneConfig> TutorialSection() { return Section<&MainSceneConfig::tutorial, kTutorialRows>("tutorial"); }

}  // namespace mi
