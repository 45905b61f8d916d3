// Every connection of a rule's signal to its listeners, made here and nowhere else once the
// scene is built. A signal runs its listeners in the order they were connected, so each
// section connects them in the order the rule called them before it raised the signal: the
// analytics texts, the saves and the random draws keep the order they always had. One
// section per owner of signals.

#include "app/scene/GameController.h"
#include "app/scene/MainSceneParts.h"

namespace mi {

void WireSignals([[maybe_unused]] GameController& game) {
    // ---- The wallet ----

    // ---- Generation and the spawn ranks ----

    // ---- The boss fight ----

    // ---- The event schedule ----

    // ---- The tutorial ----

    // ---- The board's merges, the collection, the profile, the time trackers, the sounds ----
}

}  // namespace mi
