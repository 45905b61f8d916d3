// The tutorial's scene values, read and checked once.

#include <algorithm>
#include <vector>

#include "app/scene/ConfigReader.h"
#include "app/scene/MainSceneConfig.h"

namespace mi {

void ReadTutorial(ConfigReader r, TutorialConfig& t) {
    const TutorialConfig defaults;
    // Written as a negated comparison so that a NaN, which compares false with everything, would
    // be refused too.
    if (r.Read("freeTutorialGameTime", t.freeTutorialGameTime) && !(t.freeTutorialGameTime > 0)) {
        r.ReportInvalid("freeTutorialGameTime", "must be above 0");
        // The refused number has already overwritten t, so the struct's default is put back, not
        // the value the caller passed in.
        t.freeTutorialGameTime = defaults.freeTutorialGameTime;
    }
    if (r.Read("maxBusyTimer", t.maxBusyTimer) && !(t.maxBusyTimer > 0)) {
        r.ReportInvalid("maxBusyTimer", "must be above 0");
        t.maxBusyTimer = defaults.maxBusyTimer;
    }
    // Read into a temporary, so a list such as [0, 0, 0, 255] is refused and t keeps the colour it
    // had.
    std::vector<float> rgba;
    if (r.Read("veilColor", rgba)) {
        const bool valid =
            rgba.size() == 4 && std::all_of(rgba.begin(), rgba.end(), [](float v) { return v >= 0 && v <= 1; });
        if (valid) {
            t.veilColor = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
        } else {
            r.ReportInvalid("veilColor", "needs four values 0 to 1: red, green, blue, alpha");
        }
    }
    r.Read("veilSortingOrder", t.veilSortingOrder);
}

}  // namespace mi
