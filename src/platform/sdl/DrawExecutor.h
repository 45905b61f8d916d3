#pragma once
// Plays a draw list on an SDL renderer (a window with an SDL render driver). A renderer's
// back buffer is not kept between frames, so every run draws the whole list.

#include "platform/sdl/DrawList.h"

namespace mi::sdl {

class DrawExecutor {
public:
    explicit DrawExecutor(SDL_Renderer* renderer) : renderer_(renderer) {}

    void Run(const DrawList& list);

private:
    // Draws cmd as the part of it inside the viewport when it is far larger than that;
    // false for an ordinary command.
    bool DrawHuge(const DrawCmd& cmd);

    SDL_Renderer* renderer_;
};

}  // namespace mi::sdl
