#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace mi::sdl {

PixelRect LetterboxRect(int outputW, int outputH, int aspectW, int aspectH) {
    outputW = std::max(outputW, 1);
    outputH = std::max(outputH, 1);
    if (aspectW <= 0 || aspectH <= 0) return {0, 0, outputW, outputH};
    // Integer arithmetic so the same window always gives the same rectangle, and a window
    // of exactly the right shape gives no bars at all.
    const int64_t wantW = static_cast<int64_t>(outputH) * aspectW / aspectH;
    PixelRect r;
    if (wantW <= outputW) {
        r.h = outputH;
        r.w = static_cast<int>(std::max<int64_t>(wantW, 1));
    } else {
        r.w = outputW;
        r.h = static_cast<int>(std::max<int64_t>(static_cast<int64_t>(outputW) * aspectH / aspectW, 1));
    }
    r.x = (outputW - r.w) / 2;
    r.y = (outputH - r.h) / 2;
    return r;
}

Vec2 WindowToContent(Vec2 p, int windowW, int windowH, int outputW, int outputH, const PixelRect& content) {
    const float sx = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1.0f;
    return {p.x * sx - static_cast<float>(content.x), p.y * sy - static_cast<float>(content.y)};
}

}  // namespace mi::sdl
