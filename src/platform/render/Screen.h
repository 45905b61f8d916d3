#pragma once
// The size of the screen the game is shown on, in pixels. The presenter writes it (the
// window on every resize, the headless presenter once); cameras without a viewport of
// their own and the canvases follow it.

#include "platform/engine/Math.h"

namespace mi {

struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    static Vec2 size() { return {static_cast<float>(width), static_cast<float>(height)}; }
};

}  // namespace mi
