#include "app/scene/MainSceneParts.h"
#include "platform/engine/Runtime.h"
#include "ui/ScreenManager.h"

namespace mi {

void BuildScreenFitting(Runtime& rt) {
    auto* manager = rt.CreateObject("ScreenManager")->AddComponent<ScreenManager>();
    // Windows not open yet are fitted too, so they open fitted.
    for (CanvasScaler* scaler : rt.FindObjectsOfType<CanvasScaler>(true))
        manager->allCanvases.emplace_back(scaler);
}

}  // namespace mi
