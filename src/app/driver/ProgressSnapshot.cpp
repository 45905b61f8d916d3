// Snapshot keys of the collection and of the first game's tutorial.

#include "app/driver/Snapshot.h"
#include "board/Board.h"
#include "progress/CollectionController.h"

namespace mi::driver {

// The open flag of every rank, in rank order.
std::optional<json> SnapCollection(Session&) {
    const CollectionController* collection = CollectionController::Instance();
    if (collection == nullptr) return std::nullopt;
    json open = json::array();
    for (const CollectionController::ElementProperty& entry : collection->mainElements) open.push_back(entry.isOpen);
    return open;
}

std::optional<json> SnapTutorialStep(Session&) {
    const Board* game = Board::Instance();
    if (game == nullptr) return std::nullopt;
    return json(game->tutorialStep);
}

std::optional<json> SnapIsBusy(Session&) {
    const Board* game = Board::Instance();
    if (game == nullptr) return std::nullopt;
    return json(game->isBusy);
}

std::optional<json> SnapIsWasFirstUp(Session&) {
    const Board* game = Board::Instance();
    if (game == nullptr) return std::nullopt;
    return json(game->isWasFirstUp);
}

}  // namespace mi::driver
