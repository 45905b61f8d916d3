// An outlined label is two pictures drawn with the label's alpha: the rim, then the fill.
// Where the rim lay under the fill, a label fading in or out showed the dark rim through its
// own colour, so a gold "+195" faded through brown instead of to nothing.

#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sdl/TextRenderer.h"

namespace mi::sdl {
namespace {

uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    return static_cast<uint8_t>(row[x] >> 24);
}

TEST(TextRim, TheRimNeverLiesUnderTheFill) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        TextRenderer text(nullptr, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        TextStyle style;
        style.pixelSize = 48;
        style.bold = true;
        style.outline = 5;
        TextTexture t = text.Render("+195 LVL", style);
        ASSERT_NE(t.surface, nullptr);
        ASSERT_NE(t.outlineSurface, nullptr);
        const int dx = (t.outlineSurface->w - t.surface->w) / 2;
        const int dy = (t.outlineSurface->h - t.surface->h) / 2;
        int solidFill = 0, rimAlone = 0;
        for (int y = 0; y < t.surface->h; ++y) {
            for (int x = 0; x < t.surface->w; ++x) {
                const int fill = AlphaAt(t.surface, x, y);
                const int rim = AlphaAt(t.outlineSurface, x + dx, y + dy);
                if (fill == 255) {
                    ++solidFill;
                    EXPECT_EQ(rim, 0) << "rim under the fill at " << x << "," << y;
                }
                // Where the fill is partly there, the rim keeps only the uncovered part.
                EXPECT_LE(rim, 255 - fill + 1) << x << "," << y;
            }
        }
        for (int y = 0; y < t.outlineSurface->h; ++y) {
            for (int x = 0; x < t.outlineSurface->w; ++x) rimAlone += AlphaAt(t.outlineSurface, x, y) == 255;
        }
        EXPECT_GT(solidFill, 100);
        EXPECT_GT(rimAlone, 100) << "the rim itself must stay around the glyphs";
        TextRenderer::Release(t);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace mi::sdl
