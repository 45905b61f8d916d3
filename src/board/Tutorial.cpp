// The first game's tutorial as the rest of the game reaches it.

#include "board/GameController.h"
#include "platform/engine/Log.h"

namespace mi {

// The tutorial itself has yet to be built: until then a step asked for only leaves a trace.
void GameController::ActivateTutorialStep() {
    Log::Debug("GameController: tutorial step " + std::to_string(tutorialStep) + " asked for; no tutorial yet");
}

}  // namespace mi
