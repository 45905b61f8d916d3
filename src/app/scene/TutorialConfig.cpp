// The tutorial's scene values, read and checked once.

#include <vector>

#include "app/scene/ConfigReader.h"
#include "app/scene/MainSceneConfig.h"
#include "app/scene/NumberRows.h"

namespace mi {
namespace {

struct TutorialNumbers {
    float freeTutorialGameTime;
    float maxBusyTimer;
    std::vector<float> veilColor;
    int32_t veilSortingOrder;
};
using N = TutorialNumbers;

constexpr NumberRow<N> kTutorialRows[] = {
    Number<&N::freeTutorialGameTime>("freeTutorialGameTime", 1, 3600, "seconds of free play before the next stage"),
    Number<&N::maxBusyTimer>("maxBusyTimer", 0.1, 600, "seconds between the tries of a step held back"),
    Number<&N::veilColor>("veilColor", 0, 1, "red, green, blue and alpha, each 0 to 1"),
    Number<&N::veilSortingOrder>("veilSortingOrder", -10000, 10000, "a drawing order"),
};

}  // namespace

void ReadTutorial(ConfigReader r, TutorialConfig& t) {
    const Color c = t.veilColor;
    N n{t.freeTutorialGameTime, t.maxBusyTimer, {c.r, c.g, c.b, c.a}, t.veilSortingOrder};
    ReadNumbers<N>(r, n, kTutorialRows);
    t.freeTutorialGameTime = n.freeTutorialGameTime;
    t.maxBusyTimer = n.maxBusyTimer;
    t.veilSortingOrder = n.veilSortingOrder;
    if (n.veilColor.size() == 4) {
        t.veilColor = Color{n.veilColor[0], n.veilColor[1], n.veilColor[2], n.veilColor[3]};
    } else {
        r.ReportInvalid("veilColor", "needs four values 0 to 1: red, green, blue, alpha");
    }
}

}  // namespace mi
