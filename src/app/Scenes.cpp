/*
 * Copies the string_view scene names into strings and pairs them with their builder functions.
 */
#include "app/Scenes.h"

#include <string>

#include "platform/engine/Runtime.h"

namespace mi {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene(std::string(kLogoScene), BuildLogoScene);
    runtime.RegisterScene(std::string(kMainMenuScene), BuildMainMenuScene);
}

}  // namespace mi
