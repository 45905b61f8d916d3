#include "app/Scenes.h"

#include "platform/engine/Runtime.h"

namespace mi {

// The board, the windows and the HUD are built here as their subsystems arrive; until then
// the scene loads empty.
void BuildMainMenuScene(Runtime& /*runtime*/) {}

}  // namespace mi
