#include "platform/sdl/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mi::sdl {
namespace {

// The index counts from the start of the source part, not of the surface.
struct Tap {
    int index;
    float weight;
};

// For each output sample along one axis, the input samples it covers and their weights:
// those of sample o are taps[first[o]] up to taps[first[o + 1]].
struct AxisTaps {
    std::vector<Tap> taps;
    std::vector<size_t> first;

    // Filled again in place, so a copy made in the middle of play calls the heap only when a
    // larger picture than any before needs more room.
    void Fill(int in, int out) {
        taps.clear();
        first.clear();
        const float scale = static_cast<float>(in) / static_cast<float>(out);
        for (int o = 0; o < out; ++o) {
            first.push_back(taps.size());
            if (scale > 1) {
                // Box filter over the footprint [a, b) in input samples.
                const float a = static_cast<float>(o) * scale, b = a + scale;
                for (int i = static_cast<int>(std::floor(a)); i < static_cast<int>(std::ceil(b)); ++i) {
                    const float w = std::min(b, static_cast<float>(i + 1)) - std::max(a, static_cast<float>(i));
                    if (w > 0) taps.push_back({std::clamp(i, 0, in - 1), w / scale});
                }
            } else {
                const float c = (static_cast<float>(o) + 0.5f) * scale - 0.5f;
                const int i = static_cast<int>(std::floor(c));
                const float f = c - static_cast<float>(i);
                taps.push_back({std::clamp(i, 0, in - 1), 1 - f});
                taps.push_back({std::clamp(i + 1, 0, in - 1), f});
            }
        }
        first.push_back(taps.size());
    }
    const Tap* begin(int o) const { return taps.data() + first[static_cast<size_t>(o)]; }
    const Tap* end(int o) const { return taps.data() + first[static_cast<size_t>(o) + 1]; }
};

}  // namespace

SDL_Surface* Resample(SDL_Surface* surface, const SDL_Rect& src, int w, int h) {
    if (!surface || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
    SDL_Surface* in = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        in = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!in) return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        if (in != surface) SDL_FreeSurface(in);
        return nullptr;
    }
    // Near the picture's own size (a pulse, a growing element) SDL's bilinear stretch is
    // good enough and many times faster; the art's clear pixels carry their neighbours'
    // colour, so its edges do not darken.
    if (w * 3 >= src.w * 2 && h * 3 >= src.h * 2) {
        SDL_Rect from = src;
        if (SDL_SoftStretchLinear(in, &from, out, nullptr) == 0) {
            if (in != surface) SDL_FreeSurface(in);
            return out;
        }
    }
    // Kept from one copy to the next (resampling runs on the drawing thread only).
    thread_local AxisTaps tx, ty;
    thread_local std::vector<float> mid;
    tx.Fill(src.w, w);
    ty.Fill(src.h, h);
    // Horizontal pass into premultiplied floats, then the vertical pass writes the result.
    mid.resize(static_cast<size_t>(w) * static_cast<size_t>(src.h) * 4);
    SDL_LockSurface(in);
    for (int y = 0; y < src.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in->pixels) +
                                                            static_cast<ptrdiff_t>(src.y + y) * in->pitch) +
                          src.x;
        for (int x = 0; x < w; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (const Tap* t = tx.begin(x); t != tx.end(x); ++t) {
                const uint32_t p = row[t->index];
                const float pa = static_cast<float>(p >> 24) * t->weight;
                a += pa;
                r += static_cast<float>((p >> 16) & 0xff) * pa;
                g += static_cast<float>((p >> 8) & 0xff) * pa;
                b += static_cast<float>(p & 0xff) * pa;
            }
            float* m = &mid[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            m[0] = a;
            m[1] = r;
            m[2] = g;
            m[3] = b;
        }
    }
    SDL_UnlockSurface(in);
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < w; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (const Tap* t = ty.begin(y); t != ty.end(y); ++t) {
                const float* m =
                    &mid[(static_cast<size_t>(t->index) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                         4];
                a += m[0] * t->weight;
                r += m[1] * t->weight;
                g += m[2] * t->weight;
                b += m[3] * t->weight;
            }
            uint32_t pa = static_cast<uint32_t>(std::clamp(static_cast<int>(std::lround(a)), 0, 255));
            uint32_t pr = 0, pg = 0, pb = 0;
            if (a > 0) {
                pr = static_cast<uint32_t>(std::clamp(static_cast<int>(std::lround(r / a)), 0, 255));
                pg = static_cast<uint32_t>(std::clamp(static_cast<int>(std::lround(g / a)), 0, 255));
                pb = static_cast<uint32_t>(std::clamp(static_cast<int>(std::lround(b / a)), 0, 255));
            }
            row[x] = pa << 24 | pr << 16 | pg << 8 | pb;
        }
    }
    SDL_UnlockSurface(out);
    if (in != surface) SDL_FreeSurface(in);
    return out;
}

}  // namespace mi::sdl
