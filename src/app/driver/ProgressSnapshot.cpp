// Snapshot keys of the collection and of the first game's tutorial.

#include "app/driver/Snapshot.h"
#include "progress/CollectionController.h"
#include "progress/TutorialController.h"
#include "upgrades/BonusController.h"

namespace mi::driver {

// The open flag of every rank, in rank order.
std::optional<json> SnapCollection(Session&) {
    const CollectionController* collection = CollectionController::Instance();
    if (collection == nullptr) return std::nullopt;
    // Starts as an array, so a collection without entries gives [] and not null; nullopt is kept
    // for a missing collection.
    json open = json::array();
    for (const CollectionController::ElementProperty& entry : collection->mainElements) open.push_back(entry.isOpen);
    return open;
}

// Without a tutorial controller this is nullopt rather than step 0, so a reader can tell "no
// tutorial" from a real step.
std::optional<json> SnapTutorialStep(Session&) {
    const TutorialController* tutorial = TutorialController::Instance();
    if (tutorial == nullptr) return std::nullopt;
    return json(tutorial->tutorialStep);
}

std::optional<json> SnapIsBusy(Session&) {
    const TutorialController* tutorial = TutorialController::Instance();
    if (tutorial == nullptr) return std::nullopt;
    return json(tutorial->isBusy);
}

// Read from the bonus controller, not the tutorial, so it depends on a different object from the
// two keys above and may be present when they are not.
std::optional<json> SnapIsWasFirstUp(Session&) {
    const BonusController* bonus = BonusController::Instance();
    if (bonus == nullptr) return std::nullopt;
    return json(bonus->isWasFirstUp);
}

}  // namespace mi::driver
