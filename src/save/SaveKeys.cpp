/*
 * Builds the save keys that carry an upgrade index or a scene name; a bad argument is logged, yet
 * a key is still built.
 */
#include "save/SaveKeys.h"

#include "platform/engine/Log.h"

namespace mi::keys {

std::string BonusLevelKey(int index) {
    if (index < 0 || index >= kBonusLevelCount) {
        Log::ErrorF("BonusLevelKey: upgrade index ", index, " is outside 0..", kBonusLevelCount - 1);
    }
    // Reached for a bad index too: -1 gives "bonusLevel-1".
    return std::string(kBonusLevelPrefix) + std::to_string(index);
}

std::string SceneDataKey(std::string_view sceneName) {
    if (sceneName.empty()) Log::Error("SceneDataKey: empty scene name");
    return std::string(kSceneDataPrefix) + std::string(sceneName);
}

std::string SceneDataUptimeKey(std::string_view sceneName) { return SceneDataKey(sceneName) + "Uptime"; }

}  // namespace mi::keys
