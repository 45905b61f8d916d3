#pragma once
// The game is laid out for one portrait shape (9:16). A window of any other shape shows it
// at the largest size that fits, centred, with bars on the two sides that are too long.
// Everything the game sees (Screen, the camera, input) lives in the content rectangle;
// only the window backend knows about the bars.

#include "platform/engine/Math.h"

namespace mi::sdl {

// A rectangle in output pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect& a, const PixelRect& b) = default;
};

// The content rectangle inside an output of outputW x outputH pixels for a picture of
// aspectW:aspectH. Never empty: a degenerate output still gives a 1x1 content.
PixelRect LetterboxRect(int outputW, int outputH, int aspectW = 9, int aspectH = 16);

// A point given in window coordinates (what SDL reports for the mouse, which may be fewer
// than the output pixels on a high-density display) moved into content pixels. Points on
// the bars land outside 0..content size; the caller decides what to do with them.
Vec2 WindowToContent(Vec2 windowPoint, int windowW, int windowH, int outputW, int outputH,
                     const PixelRect& content);

}  // namespace mi::sdl
