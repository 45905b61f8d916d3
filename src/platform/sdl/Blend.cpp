#include "platform/sdl/Blend.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace mi::sdl {
namespace {

// x / 255 rounded, for x up to 255 * 255, in each 16-bit lane of a packed pair.
inline uint32_t Div255Pair(uint32_t x) {
    // Adding half of 256 and then the value's own high byte gives the rounded quotient without a
    // division. The largest lane, 65025, grows to 65153 and then 65407, still below 65536, so the
    // low lane never carries into the high one.
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

inline uint32_t Div255(uint32_t x) {
    x += 0x80u;
    return (x + (x >> 8)) >> 8;
}

// s over d with s's alpha a (0..255); d is opaque.
inline uint32_t Over(uint32_t s, uint32_t d, uint32_t a) {
    const uint32_t na = 255 - a;
    const uint32_t rb = Div255Pair((s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * na);
    const uint32_t g = Div255(((s >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * na);
    return 0xff000000u | rb | g << 8;
}

#if defined(__SSE2__)
// s over d in 16-bit lanes (two pixels of four channels), a16 the alpha of each channel's
// pixel: the rounding of Over above, so both paths give the same pixels.
inline __m128i Blend16(__m128i s16, __m128i d16, __m128i a16) {
    const __m128i k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, _mm_sub_epi16(k255, a16)));
    t = _mm_add_epi16(t, k128);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels of sp over dp, a32 each pixel's alpha (0..255) in the low byte of its lane.
inline __m128i Over4(__m128i sp, __m128i dp, __m128i a32) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    // Alpha of each pixel copied into all four of its 16-bit channel lanes.
    a32 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    const __m128i aLo = _mm_shuffle_epi32(a32, _MM_SHUFFLE(1, 1, 0, 0));
    const __m128i aHi = _mm_shuffle_epi32(a32, _MM_SHUFFLE(3, 3, 2, 2));
    const __m128i lo = Blend16(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), aLo);
    const __m128i hi = Blend16(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), aHi);
    return _mm_or_si128(_mm_packus_epi16(lo, hi), alphaMask);
}

// Div255 of x in each 16-bit lane.
inline __m128i Div255x16(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
#endif

// One row of a picture over the target, w pixels from s onto d; each returns how many
// pixels from the row's start it did (a whole number of its steps), the caller does the rest.
// All clear steps are skipped, all opaque ones stored, the rest blended in 16-bit lanes.
int BlendRowSse(const uint32_t* s, uint32_t* d, int w) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= w; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i sa = _mm_and_si128(sp, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xffff) continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(sp, dp, _mm_srli_epi32(sp, 24)));
    }
#endif
    return i;
}

// The same with each pixel's alpha first scaled by alpha (a faded picture).
int BlendRowFadedSse(const uint32_t* s, uint32_t* d, int w, uint8_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha16 = _mm_set1_epi32(alpha);
    for (; i + 4 <= w; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a32 = Div255x16(_mm_mullo_epi16(_mm_srli_epi32(sp, 24), alpha16));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a32, zero)) == 0xffff) continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(sp, dp, a32));
    }
#endif
    return i;
}

// A row of w pixels filled with quad[0..3] over and over; returns how many it did.
int FillRowSse(uint32_t* d, int w, const uint32_t* quad) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(quad));
    for (; i + 4 <= w; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), q);
#endif
    return i;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MI_BLEND_AVX2 1
// Eight pixels a step where the processor has AVX2 (chosen when the program runs; the build
// itself targets every x86-64): the same arithmetic as the four-pixel steps in lanes twice
// as wide, so the pixels are the same.
__attribute__((target("avx2"))) inline __m256i Blend16x2(__m256i s16, __m256i d16, __m256i a16) {
    const __m256i k255 = _mm256_set1_epi16(255), k128 = _mm256_set1_epi16(128);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(s16, a16), _mm256_mullo_epi16(d16, _mm256_sub_epi16(k255, a16)));
    t = _mm256_add_epi16(t, k128);
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i Over8(__m256i sp, __m256i dp, __m256i a32) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    a32 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 16));
    // Unpacking and packing work within each half, so the pixels keep their order.
    const __m256i aLo = _mm256_shuffle_epi32(a32, _MM_SHUFFLE(1, 1, 0, 0));
    const __m256i aHi = _mm256_shuffle_epi32(a32, _MM_SHUFFLE(3, 3, 2, 2));
    const __m256i lo = Blend16x2(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), aLo);
    const __m256i hi = Blend16x2(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), aHi);
    return _mm256_or_si256(_mm256_packus_epi16(lo, hi), alphaMask);
}

__attribute__((target("avx2"))) int BlendRowAvx2(const uint32_t* s, uint32_t* d, int w) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= w; i += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i sa = _mm256_and_si256(sp, alphaMask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alphaMask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sp);
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) continue;
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), Over8(sp, dp, _mm256_srli_epi32(sp, 24)));
    }
    // Clean upper halves before the four-pixel steps, which would otherwise wait on them.
    _mm256_zeroupper();
    return i + BlendRowSse(s + i, d + i, w - i);
}

__attribute__((target("avx2"))) int BlendRowFadedAvx2(const uint32_t* s, uint32_t* d, int w, uint8_t alpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha16 = _mm256_set1_epi32(alpha);
    const __m256i k128 = _mm256_set1_epi16(128);
    int i = 0;
    for (; i + 8 <= w; i += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        __m256i a32 = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi32(sp, 24), alpha16), k128);
        a32 = _mm256_srli_epi16(_mm256_add_epi16(a32, _mm256_srli_epi16(a32, 8)), 8);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a32, zero)) == -1) continue;
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), Over8(sp, dp, a32));
    }
    _mm256_zeroupper();
    return i + BlendRowFadedSse(s + i, d + i, w - i, alpha);
}
__attribute__((target("avx2"))) int FillRowAvx2(uint32_t* d, int w, const uint32_t* quad) {
    const __m256i q = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(quad)));
    int i = 0;
    for (; i + 8 <= w; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), q);
    _mm256_zeroupper();
    return i + FillRowSse(d + i, w - i, quad);
}
#endif

using BlendRow = int (*)(const uint32_t*, uint32_t*, int);
using BlendRowFaded = int (*)(const uint32_t*, uint32_t*, int, uint8_t);
using FillRow = int (*)(uint32_t*, int, const uint32_t*);

struct RowKernels {
    BlendRow blend = BlendRowSse;
    BlendRowFaded faded = BlendRowFadedSse;
    FillRow fill = FillRowSse;
};

RowKernels KernelsFor(BlendSteps steps) {
    RowKernels k;
#if defined(MI_BLEND_AVX2)
    if (steps == BlendSteps::Widest && __builtin_cpu_supports("avx2")) {
        k.blend = BlendRowAvx2;
        k.faded = BlendRowFadedAvx2;
        k.fill = FillRowAvx2;
    }
#else
    (void)steps;
#endif
    return k;
}

RowKernels& Kernels() {
    static RowKernels kernels = KernelsFor(BlendSteps::Widest);
    return kernels;
}

// Narrows area to what lies inside both the clip and the target. False means nothing is left to
// draw, and area is then unchanged.
bool Clip(SDL_Rect& area, const SDL_Rect& clip, const SDL_Surface* target) {
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect a, b;
    if (!SDL_IntersectRect(&area, &clip, &a)) return false;
    if (!SDL_IntersectRect(&a, &whole, &b)) return false;
    area = b;
    return true;
}

}  // namespace

void SetBlendSteps(BlendSteps steps) { Kernels() = KernelsFor(steps); }

// The alpha mask is not tested, which is why a surface with an unused top byte passes as well.
// Null is answered with false.
bool CanBlendInto(const SDL_Surface* t) {
    return t && t->format->BytesPerPixel == 4 && t->format->Rmask == 0x00ff0000u &&
           t->format->Gmask == 0x0000ff00u && t->format->Bmask == 0x000000ffu;
}

void BlendBlit(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* target, int x, int y,
               const SDL_Rect& clip, uint8_t alpha, bool opaque) {
    if (alpha == 0 && !opaque) return;
    SDL_Rect area{x, y, srcRect.w, srcRect.h};
    if (!Clip(area, clip, target)) return;
    const int sx0 = srcRect.x + (area.x - x), sy0 = srcRect.y + (area.y - y);
    const RowKernels& kernels = Kernels();
    for (int row = 0; row < area.h; ++row) {
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                          static_cast<ptrdiff_t>(sy0 + row) * src->pitch) +
                        sx0;
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                              static_cast<ptrdiff_t>(area.y + row) * target->pitch) +
                  area.x;
        if (opaque) {
            std::memcpy(d, s, static_cast<size_t>(area.w) * 4);
            continue;
        }
        if (alpha == 255) {
            int i = kernels.blend(s, d, area.w);
            for (; i < area.w; ++i) {
                const uint32_t p = s[i];
                const uint32_t a = p >> 24;
                if (a == 0) continue;
                d[i] = a == 255 ? p : Over(p, d[i], a);
            }
        } else {
            int i = kernels.faded(s, d, area.w, alpha);
            for (; i < area.w; ++i) {
                const uint32_t p = s[i];
                const uint32_t a = Div255((p >> 24) * alpha);
                if (a != 0) d[i] = Over(p, d[i], a);
            }
        }
    }
}

void FillRows(const SDL_Surface* pattern, int patternRows, SDL_Surface* target, const SDL_Rect& rect,
              const SDL_Rect& clip) {
    SDL_Rect area = rect;
    if (!Clip(area, clip, target) || pattern->w <= 0 || pattern->h <= 0) return;
    const int pw = pattern->w;
    const RowKernels& kernels = Kernels();
    for (int row = 0; row < area.h; ++row) {
        const int y = area.y + row - rect.y;
        const int py = std::min(pattern->h - 1, static_cast<int>(static_cast<int64_t>(y) * pattern->h /
                                                                 std::max(patternRows, 1)));
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pattern->pixels) +
                                                          static_cast<ptrdiff_t>(py) * pattern->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                              static_cast<ptrdiff_t>(area.y + row) * target->pitch) +
                  area.x;
        // The pattern keeps its place on the screen, not on the rectangle's cut edge.
        const int k = (area.x - rect.x) % pw;
        if (pw == 4) {
            const uint32_t p0 = s[k] | 0xff000000u, p1 = s[(k + 1) & 3] | 0xff000000u;
            const uint32_t p2 = s[(k + 2) & 3] | 0xff000000u, p3 = s[(k + 3) & 3] | 0xff000000u;
            const uint32_t quad[4] = {p0, p1, p2, p3};
            int i = kernels.fill(d, area.w, quad);
            for (; i + 4 <= area.w; i += 4) {
                d[i] = p0;
                d[i + 1] = p1;
                d[i + 2] = p2;
                d[i + 3] = p3;
            }
            const uint32_t tail[3] = {p0, p1, p2};
            for (int t = 0; i < area.w; ++i, ++t) d[i] = tail[t];
        } else {
            for (int i = 0, j = k; i < area.w; ++i) {
                d[i] = s[j] | 0xff000000u;
                if (++j == pw) j = 0;
            }
        }
    }
}

// Full alpha stores the colour without reading the target; anything lower goes through Over for
// each pixel.
void BlendFill(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color c) {
    if (c.a == 0) return;
    SDL_Rect area = rect;
    if (!Clip(area, clip, target)) return;
    const uint32_t p = 0xff000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
    for (int row = 0; row < area.h; ++row) {
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                              static_cast<ptrdiff_t>(area.y + row) * target->pitch) +
                  area.x;
        for (int i = 0; i < area.w; ++i) d[i] = c.a == 255 ? p : Over(p, d[i], c.a);
    }
}

}  // namespace mi::sdl
