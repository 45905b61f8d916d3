/*
 * Adds the Generation to the controller's object, links it and the board to each other, and copies
 * in the queued ranks.
 */
#include "app/scene/MainSceneParts.h"
#include "board/Board.h"
#include "board/Generation.h"
#include "platform/engine/GameObject.h"

namespace mi {

Generation* BuildGeneration(GameObject& controller, Board& board, const GameControllerConfig& config) {
    auto* generation = controller.AddComponent<Generation>();
    generation->board = Ref<Board>(&board);
    board.generation = Ref<Generation>(generation);
    generation->elementsInMemory = config.elementsInMemory;
    generation->elementsSurpriseInMemory = config.elementsSurpriseInMemory;
    // GameController::Start later replaces this with the period for the spawn-time level.
    generation->especialTimerMax = config.especialTimerMax;
    return generation;
}

}  // namespace mi
