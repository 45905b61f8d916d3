#pragma once
// Which parts of the screen must be drawn again when one frame's draw list follows
// another. A command that is new, gone, or now drawn in a different order relative to the
// others marks its bounds; the marks are merged into a few rectangles. Everything outside
// them shows the same pixels as before, so a software target keeps them.

#include <vector>

#include "platform/sdl/DrawList.h"

namespace mi::sdl {

// At most maxRects rectangles (their union when there would be more), inside the
// width x height content area. Empty when the two lists draw the same picture.
std::vector<SDL_Rect> FindDamage(const DrawList& before, const DrawList& after, int width, int height,
                                 size_t maxRects = 40);

}  // namespace mi::sdl
