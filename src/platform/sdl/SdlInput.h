#pragma once
// Window events into the Input facade. The mouse is finger 0 (the primary pointer); on a
// touch screen the first finger down takes that role and further fingers get ids from 1.
// Touches that SDL also reports as mouse events are taken only once, as touches.
// Positions are content pixels: the letterbox bars and the display density are taken off.

#include <SDL2/SDL.h>

#include <map>

#include "platform/sdl/Letterbox.h"

namespace mi::sdl {

// How window coordinates map into content pixels at this moment.
struct InputMapping {
    int windowW = 0, windowH = 0;  // SDL window coordinates
    int outputW = 0, outputH = 0;  // renderer output pixels
    PixelRect content;
};

class SdlInput {
public:
    // Before the first event of a frame.
    void BeginFrame();
    // One event; returns false for events that are not input.
    bool Handle(const SDL_Event& e, const InputMapping& map);
    // Mouse buttons and motion, fingers: what a script feeding the pointer overrides.
    static bool MovesThePointer(const SDL_Event& e);
    // Focus lost: every finger is cancelled, nothing stays held.
    void CancelAll();

private:
    Vec2 FromWindow(float x, float y, const InputMapping& map) const;

    bool pointerDown_ = false;
    bool pointerIsTouch_ = false;
    SDL_FingerID pointerFinger_ = 0;
    std::map<SDL_FingerID, int> fingers_;  // further fingers and their ids
    int nextFinger_ = 1;
};

}  // namespace mi::sdl
