// The blending of pictures into the window's pixels gives each pixel the colour of the usual
// "over" rule rounded to the nearest step, whichever path draws it (four pixels at a time in
// the middle of a row, one at a time at its end), and the background's rows keep their
// pattern's place on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/Blend.h"
#include "platform/sdl/SoftwareBlitter.h"

namespace mi::sdl {
namespace {

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    uint32_t& at(int x, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x]; }
};

uint32_t Rounded(double v) { return static_cast<uint32_t>(std::lround(v)); }

// p over an opaque d with the picture's alpha scaled by alpha, written out channel by channel.
uint32_t Over(uint32_t p, uint32_t d, uint32_t alpha) {
    const uint32_t a = Rounded((p >> 24) * alpha / 255.0);
    if (a == 0) return d;
    uint32_t out = 0xff000000u;
    for (int shift : {16, 8, 0}) {
        const uint32_t s = (p >> shift) & 0xff, t = (d >> shift) & 0xff;
        out |= Rounded((s * a + t * (255 - a)) / 255.0) << shift;
    }
    return out;
}

TEST(BlendTest, EveryPixelIsTheRoundedOverOfPictureAndBackground) {
    std::mt19937 random(7);
    // Whole runs of clear and of opaque pixels, as the art has, and everything between.
    auto pixel = [&](int x) -> uint32_t {
        const uint32_t rgb = random() & 0xffffffu;
        switch ((x / 4) % 3) {
            case 0:
                return rgb;  // clear
            case 1:
                return 0xff000000u | rgb;
            default:
                return (random() & 0xffu) << 24 | rgb;
        }
    };
    struct Case {
        int width;
        uint8_t alpha;
    };
    const Case cases[] = {{1, 255}, {3, 255}, {4, 255}, {13, 255}, {37, 255},
                          {1, 115}, {5, 115}, {37, 115}, {37, 1},   {37, 254}};
    for (const BlendSteps steps : {BlendSteps::Widest, BlendSteps::Four})
    for (const Case& c : cases) {
        SetBlendSteps(steps);
        SCOPED_TRACE(::testing::Message() << "width " << c.width << ", alpha " << int(c.alpha)
                                          << (steps == BlendSteps::Four ? ", four pixels a step" : ""));
        Surface src(c.width, 2), dst(c.width + 3, 2);
        std::vector<uint32_t> expected;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < c.width; ++x) src.at(x, y) = pixel(x);
            for (int x = 0; x < c.width + 3; ++x) dst.at(x, y) = 0xff000000u | (random() & 0xffffffu);
        }
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < c.width; ++x) expected.push_back(Over(src.at(x, y), dst.at(x + 2, y), c.alpha));
        }
        BlendBlit(src.s, {0, 0, c.width, 2}, dst.s, 2, 0, {0, 0, c.width + 3, 2}, c.alpha);
        for (int y = 0, k = 0; y < 2; ++y) {
            for (int x = 0; x < c.width; ++x, ++k) {
                ASSERT_EQ(dst.at(x + 2, y) & 0xffffffu, expected[k] & 0xffffffu) << "pixel " << x << ", row " << y;
            }
        }
    }
    SetBlendSteps(BlendSteps::Widest);
}

TEST(BlendTest, BackgroundRowsRepeatTheirPatternFromTheRectanglesEdgeWhereverTheyAreCut) {
    Surface pattern(4, 2), target(40, 4);
    for (int x = 0; x < 4; ++x) {
        pattern.at(x, 0) = 0x00101010u * static_cast<uint32_t>(x + 1);
        pattern.at(x, 1) = 0x00010203u * static_cast<uint32_t>(x + 1);
    }
    const SDL_Rect rect{-3, 0, 40, 4};
    for (const BlendSteps steps : {BlendSteps::Widest, BlendSteps::Four})
    for (const SDL_Rect& clip : {SDL_Rect{0, 0, 40, 4}, SDL_Rect{5, 1, 22, 2}, SDL_Rect{1, 0, 3, 4}}) {
        SetBlendSteps(steps);
        SCOPED_TRACE(::testing::Message() << "clip from " << clip.x << " for " << clip.w
                                          << (steps == BlendSteps::Four ? ", four pixels a step" : ""));
        SDL_FillRect(target.s, nullptr, 0);
        FillRows(pattern.s, 4, target.s, rect, clip);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h &&
                                    x < rect.x + rect.w;
                const uint32_t want = inside ? (0xff000000u | pattern.at((x - rect.x) % 4, y / 2)) : 0u;
                ASSERT_EQ(target.at(x, y), want) << x << "," << y;
            }
        }
    }
    SetBlendSteps(BlendSteps::Widest);
}

// The background is left unfilled where a picture drawn over it as it is covers it with opaque
// pixels; what shows is pixel for pixel the background drawn whole and the picture over it,
// wherever the drawn area cuts the two.
TEST(BlendTest, TheBackgroundUnderAnOpaquePictureShowsAsIfFilledFirst) {
    Surface column(4, 64), picture(80, 60), alone(200, 160), together(200, 160);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 4; ++x) column.at(x, y) = 0xff000000u | static_cast<uint32_t>(y * 3 << 8 | x * 40);
    }
    // An opaque middle in a soft, partly clear rim, as the tiles are.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const int edge = std::min({x, y, 79 - x, 59 - y});
            const uint32_t a = edge >= 6 ? 255u : static_cast<uint32_t>(edge * 40);
            picture.at(x, y) = a << 24 | static_cast<uint32_t>(x * 3) << 16 | static_cast<uint32_t>(y * 4);
        }
    }
    DrawCmd background;
    background.surface = column.s;
    background.pixelsId = NewPixelsId();
    background.dst = {0, 0, 200, 160};
    background.opaque = true;
    background.repeatX = true;
    DrawCmd over;
    over.surface = picture.s;
    over.pixelsId = NewPixelsId();
    over.dst = {50, 40, 80, 60};
    const PixelRect whole{0, 0, 200, 160};
    for (const SDL_Rect& damage : {SDL_Rect{0, 0, 200, 160}, SDL_Rect{60, 10, 30, 70}, SDL_Rect{0, 50, 200, 20}}) {
        SCOPED_TRACE(::testing::Message() << "drawn in " << damage.x << "," << damage.y << " " << damage.w << "x"
                                          << damage.h);
        SDL_FillRect(alone.s, nullptr, 0);
        SDL_FillRect(together.s, nullptr, 0);
        SoftwareBlitter first, both;
        first.Run({background}, alone.s, whole, &damage);
        first.Run({over}, alone.s, whole, &damage);
        both.Run({background, over}, together.s, whole, &damage);
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 200; ++x) ASSERT_EQ(together.at(x, y), alone.at(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace mi::sdl
