#pragma once
// Keeps its object bouncing: from the start, an endless punch of its position by its own
// world position at that moment (an object lifted by an offset bounces by that offset), two
// a second. It runs on real time, so it keeps moving while the game is paused.

#include "platform/engine/Component.h"

namespace mi {

class TweenElem : public Component {
public:
    void Start() override;
};

}  // namespace mi
