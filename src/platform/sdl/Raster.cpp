/*
 * Draws antialiased shapes into float bitmaps and moves pixels between those bitmaps and SDL
 * surfaces. The shape functions share one path: measure each pixel centre against the shape, turn
 * that into an alpha factor, and hand the colour to Bitmap::Blend, which does the compositing and
 * drops what falls off the canvas. Colours are stored with straight alpha, so the code that mixes
 * pixels weights colour by alpha and divides it out again. ShadowOf works on alpha alone, while
 * ToSurface also gives clear pixels near the art a colour before rounding to bytes.
 */
#include "platform/sdl/Raster.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace mi::sdl {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Coverage of a pixel by a shape edge at signed distance d (pixels).
float Coverage(float d) { return Clamp01(0.5f - d); }

// Mixes the four channels independently, without weighting colour by alpha.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// One box-blur pass over a single channel, along rows (stride 1) or columns.
void BoxPass(std::vector<float>& v, int w, int h, int r, bool horizontal) {
    if (r <= 0) return;
    const int n = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    std::vector<float> line(static_cast<size_t>(n));
    // The divisor stays 2r + 1 even where the window hangs over the end, so the outside counts as
    // zero and values fade towards the border.
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) {
            return horizontal ? static_cast<size_t>(l) * static_cast<size_t>(w) + static_cast<size_t>(i)
                              : static_cast<size_t>(i) * static_cast<size_t>(w) + static_cast<size_t>(l);
        };
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? v[idx(i)] : 0.0f;
        for (int i = 0; i < n; ++i) {
            line[static_cast<size_t>(i)] = sum * inv;
            const int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= v[idx(out)];
            if (in < n) sum += v[idx(in)];
        }
        for (int i = 0; i < n; ++i) v[idx(i)] = line[static_cast<size_t>(i)];
    }
}

}  // namespace

// Negative sizes become 0. The pixel count uses the clamped members, which works because w and h
// are declared before px.
Bitmap::Bitmap(int width, int height)
    : w(std::max(width, 0)),
      h(std::max(height, 0)),
      px(static_cast<size_t>(w) * static_cast<size_t>(h), Color{0, 0, 0, 0}) {}

void Bitmap::Blend(int x, int y, Color c) {
    // Shapes may reach past the edges, and the callers rely on this test to discard those pixels.
    if (x < 0 || y < 0 || x >= w || y >= h || c.a <= 0) return;
    Color& d = at(x, y);
    const float a = c.a + d.a * (1 - c.a);
    if (a <= 0) {
        d = {0, 0, 0, 0};
        return;
    }
    // Colours are weighted by alpha, then divided by the new alpha to stay straight.
    // Half-transparent white over opaque black gives 0.5 grey with alpha 1; over a clear pixel it
    // stays pure white with alpha 0.5.
    d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
    d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
    d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
    d.a = a;
}

void Bitmap::Draw(const Bitmap& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y) {
        for (int x = 0; x < src.w; ++x) Blend(dx + x, dy + y, src.at(x, y));
    }
}

float RoundRectDistance(Vec2 p, Vec2 c, Vec2 half, float radius) {
    // A radius above half the shorter side is cut down to it, which turns the shape into a pill or
    // a circle.
    radius = std::min({radius, half.x, half.y});
    // The offsets are measured from the inner rectangle left after shrinking by the radius. For
    // half size 10x10 and radius 4, the point 12 to the right of the centre has qx = 6 and qy =
    // -6, giving 6 - 4 = 2 outside. The centre itself gives -6 - 4 = -10.
    const float qx = std::abs(p.x - c.x) - (half.x - radius);
    const float qy = std::abs(p.y - c.y) - (half.y - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

void FillRoundRect(Bitmap& b, float x, float y, float w, float h, float radius, Color top, Color bottom) {
    const Vec2 c{x + w / 2, y + h / 2}, half{w / 2, h / 2};
    // One extra pixel on each side leaves room for the soft edge, and the clamp to the bitmap
    // keeps the loops short.
    const int x0 = std::max(0, static_cast<int>(std::floor(x)) - 1),
              x1 = std::min(b.w, static_cast<int>(std::ceil(x + w)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(y)) - 1),
              y1 = std::min(b.h, static_cast<int>(std::ceil(y + h)) + 1);
    for (int py = y0; py < y1; ++py) {
        // Sampled at the row's centre: for h = 10 and y = 0 the first row takes 0.05 of the way to
        // bottom and the last 0.95. A height of zero would divide by zero, so it uses top.
        const Color row = Lerp(top, bottom, h > 0 ? Clamp01((static_cast<float>(py) + 0.5f - y) / h) : 0.0f);
        for (int px = x0; px < x1; ++px) {
            // Coverage is 0.5 for a centre right on the edge, full from half a pixel inside and
            // none from half a pixel outside.
            const float cov = Coverage(RoundRectDistance(
                {static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f}, c, half, radius));
            if (cov > 0) b.Blend(px, py, {row.r, row.g, row.b, row.a * cov});
        }
    }
}

// The band is the overlap of two edges, one at distance 0 and one at -width. For width 2, a pixel
// at d = -1 is fully covered, one at d = 0 or d = -2 half covered, and one at d = -3 not at all.
void StrokeRoundRect(Bitmap& b, float x, float y, float w, float h, float radius, float width, Color col) {
    const Vec2 c{x + w / 2, y + h / 2}, half{w / 2, h / 2};
    for (int py = 0; py < b.h; ++py) {
        for (int px = 0; px < b.w; ++px) {
            const float d = RoundRectDistance({static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f},
                                              c, half, radius);
            // Inside the outer edge and outside the inner one.
            const float cov = std::min(Coverage(d), Coverage(-d - width));
            if (cov > 0) b.Blend(px, py, {col.r, col.g, col.b, col.a * cov});
        }
    }
}

void FillCircle(Bitmap& b, Vec2 centre, float radius, Color c) {
    for (int py = 0; py < b.h; ++py) {
        for (int px = 0; px < b.w; ++px) {
            const Vec2 p{static_cast<float>(px) + 0.5f - centre.x, static_cast<float>(py) + 0.5f - centre.y};
            const float cov = Coverage(p.Length() - radius);
            if (cov > 0) b.Blend(px, py, {c.r, c.g, c.b, c.a * cov});
        }
    }
}

void FillGlow(Bitmap& b, Vec2 centre, float radius, Color c) { FillGlow(b, centre, radius, radius, c); }

void FillGlow(Bitmap& b, Vec2 centre, float radiusX, float radiusY, Color c) {
    for (int py = 0; py < b.h; ++py) {
        for (int px = 0; px < b.w; ++px) {
            // Dividing by the radii maps the ellipse to a unit circle, so both must be above zero.
            const Vec2 p{(static_cast<float>(px) + 0.5f - centre.x) / radiusX,
                         (static_cast<float>(py) + 0.5f - centre.y) / radiusY};
            // Falls from 1 at the centre to 0 at the rim and stays 0 beyond. The curve below keeps
            // 0.5 at the halfway point but turns 0.25 into about 0.16.
            const float t = Clamp01(1 - p.Length());
            // Smooth at the rim, a bright but not flat core.
            const float a = t * t * (3 - 2 * t);
            if (a > 0) b.Blend(px, py, {c.r, c.g, c.b, c.a * a});
        }
    }
}

Bitmap ShadowOf(const Bitmap& b, float blurRadius, Color tint) {
    std::vector<float> alpha(b.px.size());
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = b.px[i].a;
    // A blurRadius of 8 gives r = 4, and three passes spread alpha up to 12 pixels. The result has
    // the size of b, so art needs that much clear margin or its shadow is cut off. The minimum of
    // 1 softens even a zero radius.
    const int r = std::max(1, static_cast<int>(std::lround(blurRadius / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(alpha, b.w, b.h, r, true);
        BoxPass(alpha, b.w, b.h, r, false);
    }
    Bitmap out(b.w, b.h);
    for (size_t i = 0; i < alpha.size(); ++i)
        out.px[i] = {tint.r, tint.g, tint.b, tint.a * Clamp01(alpha[i])};
    return out;
}

void OpaqueBounds(const Bitmap& b, int& x, int& y, int& w, int& h) {
    // Starts inside out, so the first counted pixel sets all four limits, and x1 still at -1
    // afterwards means none was found.
    int x0 = b.w, y0 = b.h, x1 = -1, y1 = -1;
    for (int py = 0; py < b.h; ++py) {
        for (int px = 0; px < b.w; ++px) {
            // Alpha of one 255th or less counts as clear, so barely visible specks do not widen
            // the box.
            if (b.at(px, py).a <= 1.0f / 255) continue;
            x0 = std::min(x0, px);
            y0 = std::min(y0, py);
            x1 = std::max(x1, px);
            y1 = std::max(y1, py);
        }
    }
    if (x1 < 0) {
        x = y = w = h = 0;
        return;
    }
    x = x0;
    y = y0;
    w = x1 - x0 + 1;
    h = y1 - y0 + 1;
}

Bitmap Resize(const Bitmap& b, int w, int h) {
    Bitmap out(w, h);
    if (b.w == 0 || b.h == 0 || w == 0 || h == 0) return out;
    const float sx = static_cast<float>(b.w) / static_cast<float>(w);
    const float sy = static_cast<float>(b.h) / static_cast<float>(h);
    // Area average when shrinking (every source pixel counts), bilinear when growing.
    const int taps = std::max(1, static_cast<int>(std::ceil(std::max(sx, sy))));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, bl = 0, a = 0, n = 0;
            for (int ty = 0; ty < taps; ++ty) {
                for (int tx = 0; tx < taps; ++tx) {
                    // The half-pixel terms line up pixel centres. When doubling the width, output
                    // 0 lands at -0.25, between columns -1 and 0, and the clamp below makes both
                    // column 0.
                    const float fx =
                        (static_cast<float>(x) + (static_cast<float>(tx) + 0.5f) / static_cast<float>(taps)) *
                            sx -
                        0.5f;
                    const float fy =
                        (static_cast<float>(y) + (static_cast<float>(ty) + 0.5f) / static_cast<float>(taps)) *
                            sy -
                        0.5f;
                    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                    const float ax = fx - static_cast<float>(ix), ay = fy - static_cast<float>(iy);
                    for (int k = 0; k < 4; ++k) {
                        const int cx = std::clamp(ix + (k & 1), 0, b.w - 1),
                                  cy = std::clamp(iy + (k >> 1), 0, b.h - 1);
                        // The four weights add up to 1, so dividing by the sample count n is
                        // enough to get the average alpha.
                        const float wgt = ((k & 1) ? ax : 1 - ax) * ((k >> 1) ? ay : 1 - ay);
                        const Color& c = b.at(cx, cy);
                        r += c.r * c.a * wgt;
                        g += c.g * c.a * wgt;
                        bl += c.b * c.a * wgt;
                        a += c.a * wgt;
                    }
                    n += 1;
                }
            }
            Color& d = out.at(x, y);
            d.a = a / n;
            // The colour sums carry alpha, so they are divided by the alpha sum, not by n. With no
            // alpha at all the pixel stays clear black.
            if (a > 0) d = {r / a, g / a, bl / a, a / n};
        }
    }
    return out;
}

Bitmap FromSurface(SDL_Surface* s) {
    if (!s) return {};
    // Converting to one known format lets the loop below unpack by fixed shifts. The copy is freed
    // here, and s remains the caller's.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return {};
    Bitmap b(conv->w, conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        // Pitch is in bytes and may exceed the width times four, so each row is found through it.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
        for (int x = 0; x < conv->w; ++x) {
            const uint32_t p = row[x];
            b.at(x, y) = Color::Rgba(static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                                     static_cast<int>(p & 0xff), static_cast<int>(p >> 24));
        }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return b;
}

SDL_Surface* ToSurface(const Bitmap& b) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(b.w, 1), std::max(b.h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Colour bleed: give invisible pixels the average colour of visible neighbours, a few
    // rings deep, so filtering at the edge blends towards the art's own colour.
    std::vector<Color> c = b.px;
    std::vector<uint8_t> known(c.size());
    for (size_t i = 0; i < c.size(); ++i) known[i] = c[i].a > 0 ? 1 : 0;
    for (int ring = 0; ring < 4; ++ring) {
        std::vector<size_t> filled;
        for (int y = 0; y < b.h; ++y) {
            for (int x = 0; x < b.w; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(b.w) + static_cast<size_t>(x);
                if (known[i]) continue;
                float r = 0, g = 0, bl = 0, n = 0;
                for (int k = 0; k < 4; ++k) {
                    // The four neighbours are visited right, left, below, above.
                    const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
                    if (nx < 0 || ny < 0 || nx >= b.w || ny >= b.h) continue;
                    const size_t j =
                        static_cast<size_t>(ny) * static_cast<size_t>(b.w) + static_cast<size_t>(nx);
                    if (!known[j]) continue;
                    r += c[j].r;
                    g += c[j].g;
                    bl += c[j].b;
                    n += 1;
                }
                if (n == 0) continue;
                // Alpha stays 0, so the bleed changes nothing in an unscaled, blended copy.
                c[i] = {r / n, g / n, bl / n, 0};
                filled.push_back(i);
            }
        }
        // Marked only after the full scan. Marking at once would let colour run right and down
        // across the bitmap within a single ring.
        for (size_t i : filled) known[i] = 1;
        if (filled.empty()) break;
    }
    SDL_LockSurface(s);
    // The clamp comes first because a negative value would wrap when made unsigned. 0.5 becomes
    // 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255)); };
    for (int y = 0; y < b.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < b.w; ++x) {
            const Color& p = c[static_cast<size_t>(y) * static_cast<size_t>(b.w) + static_cast<size_t>(x)];
            row[x] = byte(p.a) << 24 | byte(p.r) << 16 | byte(p.g) << 8 | byte(p.b);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace mi::sdl
