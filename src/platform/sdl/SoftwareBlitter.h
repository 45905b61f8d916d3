#pragma once
// Plays a draw list straight into a surface in memory (the offscreen target, a window's
// own surface) without an SDL renderer. A picture drawn at its own size and colour is
// blended straight from its pixels; one drawn at another size, tint or turn is prepared
// once as a copy and kept while it is in use, so still pictures never pay for resampling.

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/Letterbox.h"

namespace mi::sdl {

class SoftwareBlitter {
public:
    SoftwareBlitter() = default;
    ~SoftwareBlitter();
    SoftwareBlitter(const SoftwareBlitter&) = delete;
    SoftwareBlitter& operator=(const SoftwareBlitter&) = delete;

    // Draws into target with the content area at viewport; with damage (content pixels)
    // only that part is touched.
    void Run(const DrawList& list, SDL_Surface* target, const PixelRect& viewport,
             const SDL_Rect* damage = nullptr);
    // After the frame: copies not drawn for a while are let go.
    void EndFrame();
    size_t preparedCopies() const { return prepared_.size(); }
    size_t preparedBytes() const { return bytes_; }
    // Copies made since start (each one a resample or tint of a whole picture).
    long copiesMade() const { return made_; }

private:
    struct Prepared {
        SDL_Surface* surface = nullptr;
        long lastFrame = 0;
        size_t bytes = 0;
    };
    // pixels, source rect, size, tint, turn (centidegrees), mirrored
    using Key = std::tuple<uint64_t, int, int, int, int, int, int, uint32_t, int, bool>;

    SDL_Surface* Prepare(const DrawCmd& cmd, const SDL_Rect& src, int w, int h);
    SDL_Surface* Solid(SDL_Color color, int w, int h);
    void Keep(const Key& key, SDL_Surface* s);

    std::map<Key, Prepared> prepared_;
    size_t bytes_ = 0;
    size_t screenBytes_ = 0;  // of the content area last drawn into
    long frame_ = 0;
    long made_ = 0;
};

// Both edges of a float rectangle rounded, so neighbouring pieces meet without a gap.
SDL_Rect SnapRect(const SDL_FRect& r);

}  // namespace mi::sdl
