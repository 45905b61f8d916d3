#pragma once
// Fits every interface canvas of the scene to the screen's shape. On an ordinary portrait
// screen (the start-up scene stored screenSize 1: up to twice as tall as wide) the canvases
// follow the screen's height, so the layout made for 9:16 keeps its proportions; on very
// tall screens and in landscape they follow the width, so nothing spills off the sides.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Canvas.h"

namespace mi {

class ScreenManager : public Component {
public:
    // Scene data: the scene's canvas scalers, shown or hidden.
    std::vector<Ref<CanvasScaler>> allCanvases;

    void Start() override;
    // 0 matches the reference width, 1 the reference height.
    void ChangeScreenSize(int value);
};

}  // namespace mi
