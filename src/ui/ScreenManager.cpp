#include "ui/ScreenManager.h"

#include "platform/store/Preferences.h"
#include "save/SaveKeys.h"

namespace mi {

void ScreenManager::Start() {
    // Missing (a first start that never passed the logo) reads 0: follow the width.
    const int screenSize = Preferences::IsOpen() ? Preferences::GetInt(keys::kScreenSize, 0) : 0;
    ChangeScreenSize(screenSize == 1 ? 1 : 0);
}

void ScreenManager::ChangeScreenSize(int value) {
    for (const Ref<CanvasScaler>& scaler : allCanvases) {
        if (CanvasScaler* s = scaler.Get()) s->SetMatchWidthOrHeight(static_cast<float>(value));
    }
}

}  // namespace mi
