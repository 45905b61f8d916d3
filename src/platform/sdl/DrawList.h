#pragma once
// One frame as a flat list of textured rectangles in content pixels, in the order they are
// drawn. The scene walk builds it without touching the renderer's state; the executor
// plays it. Keeping the two apart lets a frame that equals the last one skip the work, and
// lets the tests look at what would be drawn.

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace mi::sdl {

struct DrawCmd {
    bool fill = false;               // a solid rectangle of color, no pixels
    SDL_Texture* texture = nullptr;  // the pixels on a renderer (nullptr on a software target)
    SDL_Surface* surface = nullptr;  // the same pixels in memory (software targets)
    uint64_t pixelsId = 0;           // names those pixels for as long as the process runs
    SDL_Rect src{0, 0, 0, 0};        // width 0: the whole texture
    SDL_FRect dst{0, 0, 0, 0};
    double angle = 0;  // degrees clockwise about the centre of dst
    bool flipX = false;
    SDL_Color color{255, 255, 255, 255};
    SDL_Rect clip{0, 0, 0, 0};  // width 0: no clip
    bool opaque = false;        // copies without blending (the background)
    bool repeatX = false;       // the pixels are one narrow column, repeated across dst

    friend bool operator==(const DrawCmd& a, const DrawCmd& b) {
        return a.fill == b.fill && a.texture == b.texture && a.surface == b.surface &&
               a.pixelsId == b.pixelsId && a.src.x == b.src.x && a.src.y == b.src.y && a.src.w == b.src.w &&
               a.src.h == b.src.h && a.dst.x == b.dst.x && a.dst.y == b.dst.y && a.dst.w == b.dst.w &&
               a.dst.h == b.dst.h && a.angle == b.angle && a.flipX == b.flipX && a.color.r == b.color.r &&
               a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
               a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h &&
               a.opaque == b.opaque && a.repeatX == b.repeatX;
    }
};

using DrawList = std::vector<DrawCmd>;

// A fresh name for a set of pixels. Addresses of freed surfaces come back; names do not, so
// a cache keyed by them never shows stale pixels.
inline uint64_t NewPixelsId() {
    static uint64_t next = 0;
    return ++next;
}

// The screen area a command can touch (its rotated bounds, cut by its clip), rounded out
// to whole pixels.
SDL_Rect CmdBounds(const DrawCmd& cmd);

}  // namespace mi::sdl
