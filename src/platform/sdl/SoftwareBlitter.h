#pragma once
// Plays a draw list straight into a surface in memory (the offscreen target, a window's
// own surface) without an SDL renderer. A picture drawn at its own size and colour is
// blended straight from its pixels; one drawn at another size, tint or turn is prepared
// once as a copy and kept while it is in use, so still pictures never pay for resampling.

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory_resource>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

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
    // The largest block of opaque pixels found round the picture's middle (width 0: none),
    // worked out once per picture.
    SDL_Rect InteriorOf(const DrawCmd& cmd);
    // The background (a repeated column) in `at` inside clip, except where a later command of
    // the list covers it with opaque pixels of its own: those pixels would be written twice.
    void FillBackground(const DrawList& list, size_t index, const SDL_Rect& at, const SDL_Rect& clip,
                        const PixelRect& vp, SDL_Surface* target);
    SDL_Surface* Solid(SDL_Color color, int w, int h);
    void Keep(const Key& key, SDL_Surface* s);

    // The copies come and go through a pulse (made, let go under the cap, made again at the
    // next): their entries' nodes go back to a pool of this blitter's and are taken from it
    // again, not from the heap.
    std::pmr::unsynchronized_pool_resource nodes_;
    std::pmr::map<Key, Prepared> prepared_{&nodes_};
    struct Interior {
        SDL_Rect rect{0, 0, 0, 0};
        long lastFrame = 0;
    };
    std::unordered_map<uint64_t, Interior> interiors_;  // by pixels
    std::vector<SDL_Rect> holes_;                       // kept: filled again every frame
    std::vector<int> bands_;
    std::vector<std::pair<int, int>> spans_;
    size_t bytes_ = 0;
    size_t screenBytes_ = 0;  // of the content area last drawn into
    long frame_ = 0;
    long made_ = 0;
};

// Both edges of a float rectangle rounded, so neighbouring pieces meet without a gap.
SDL_Rect SnapRect(const SDL_FRect& r);

}  // namespace mi::sdl
