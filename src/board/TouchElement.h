#pragma once
// Gathers the screen points of every finger on the screen each frame (while time runs)
// and hands them to ToRaycast. The game does nothing with them; ToRaycast is the place a
// scene behaviour built on this one would cast them into the board.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace mi {

class TouchElement : public Component {
public:
    void Update() override;
    virtual void ToRaycast(const std::vector<Vec2>& inputPoints);

private:
    std::vector<Vec2> points_;
};

}  // namespace mi
