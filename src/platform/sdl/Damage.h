#pragma once
// Which parts of the screen must be drawn again when one frame's draw list follows
// another. A command that is new, gone, or now drawn in a different order relative to the
// others marks its bounds; the marks are merged into a few rectangles. Everything outside
// them shows the same pixels as before, so a software target keeps them.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sdl/DrawList.h"

namespace mi::sdl {

// The search as the window runs it every frame: it keeps its lists between frames, so once
// they have grown to the size of a frame's draw list, finding the damage calls the heap no
// more.
class DamageFinder {
public:
    // At most maxRects rectangles (their union when there would be more), inside the
    // width x height content area. Empty when the two lists draw the same picture. The
    // rectangles stay valid until the next call.
    const std::vector<SDL_Rect>& Find(const DrawList& before, const DrawList& after, int width, int height,
                                      size_t maxRects = 40);

private:
    void Mark(const DrawCmd& c, const SDL_Rect& screen);
    void Merge(size_t maxRects);

    std::vector<std::pair<uint64_t, uint32_t>> old_;  // hash and index of each earlier command, by hash
    std::vector<uint8_t> used_;
    std::vector<SDL_Rect> marks_;
};

// The same search once, for a caller without a finder of its own.
std::vector<SDL_Rect> FindDamage(const DrawList& before, const DrawList& after, int width, int height,
                                 size_t maxRects = 40);

}  // namespace mi::sdl
