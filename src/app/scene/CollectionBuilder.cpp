#include "app/scene/MainSceneParts.h"
#include "platform/engine/Runtime.h"
#include "progress/CollectionController.h"
#include "progress/EffectsController.h"

namespace mi {

// One collection entry per rank the board has a picture for, rank 0 open from the start: the
// first coins on the board are already known.
void BuildCollection(Runtime& rt, const MainSceneConfig& config) {
    auto* collection = rt.CreateObject("CollectionController")->AddComponent<CollectionController>();
    for (size_t rank = 0; rank < config.itemSprites.size(); ++rank) {
        CollectionController::ElementProperty entry;
        entry.id = static_cast<int32_t>(rank);
        entry.isOpen = rank == 0;
        collection->mainElements.push_back(entry);
    }
    rt.CreateObject("EffectsController")->AddComponent<EffectsController>();
}

}  // namespace mi
