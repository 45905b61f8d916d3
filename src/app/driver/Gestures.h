#pragma once
// A finger on the board, frame by frame, the way a player's would go: down on a point,
// moved over several frames, lifted. The world points are turned into screen pixels with
// the main camera; `frame` runs one frame of the game. Used by the driver's drag and tap
// and by the scene tests, so both touch the game exactly alike.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace mi::gestures {

// Frames the finger spends moving between going down and lifting.
inline constexpr int kDragMoveFrames = 8;

// Empty on success, else why nothing was done (no camera).
std::string Drag(const std::function<void()>& frame, Vec2 fromWorld, Vec2 toWorld,
                 int moveFrames = kDragMoveFrames);
std::string Tap(const std::function<void()>& frame, Vec2 world);
// Down on the first point, one frame on each point (the first included), then lifted on
// the last in one more frame: points.size() + 1 frames. Empty points do nothing.
std::string Swipe(const std::function<void()>& frame, const std::vector<Vec2>& worldPoints);

}  // namespace mi::gestures
