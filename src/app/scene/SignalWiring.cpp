// Every connection of a rule's signal to its listeners, made here and nowhere else once the
// scene is built. A signal runs its listeners in the order they were connected, so each
// section connects them in the order the rule called them before it raised the signal: the
// analytics texts, the saves and the random draws keep the order they always had. One
// section per owner of signals.

#include "app/scene/GameController.h"
#include "app/scene/MainSceneParts.h"
#include "board/Board.h"
#include "board/Generation.h"
#include "ui/SpawnBar.h"
#include "upgrades/BonusController.h"

namespace mi {

void WireSignals(GameController& game) {
    // ---- The wallet ----

    // ---- Generation and the spawn ranks ----
    if (Board* board = game.board.Get()) board->spawnRanks = InterfaceRef<SpawnRanks>(BonusController::Instance());
    Generation* generation = game.generation.Get();
    SpawnBar* spawnBar = SpawnBar::Instance();
    if (generation != nullptr && spawnBar != nullptr) {
        generation->spawnBarFilled.Connect(spawnBar, [spawnBar](float fill) { spawnBar->Fill(fill); });
        generation->spawnShortened.Connect(spawnBar, [spawnBar] { spawnBar->Sparkle(); });
    }

    // ---- The boss fight ----

    // ---- The event schedule ----

    // ---- The tutorial ----

    // ---- The board's merges, the collection, the profile, the time trackers, the sounds ----
}

}  // namespace mi
