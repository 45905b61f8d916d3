// The 9:16 picture sits centred at the largest size that fits any window, and window points
// come back into content pixels through the bars and the display density.
#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"

namespace mi::sdl {
namespace {

struct BoxCase {
    int w, h;
    PixelRect expected;
};

TEST(LetterboxTest, ContentIsTheLargestCentredPortraitRect) {
    const BoxCase cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the default window: no bars
        {1080, 1920, {0, 0, 1080, 1920}},   // the reference resolution
        {800, 960, {130, 0, 540, 960}},     // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // too tall: bars above and below
        {1920, 1080, {656, 0, 607, 1080}},  // landscape: a narrow column (1080 * 9 / 16 = 607)
        {541, 960, {0, 0, 540, 960}},       // one pixel too wide: the spare pixel is a bar
        {1, 1, {0, 0, 1, 1}},               // degenerate windows still give a pixel
        {0, -5, {0, 0, 1, 1}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const PixelRect r = LetterboxRect(c.w, c.h);
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        // Never outside the output.
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, std::max(c.w, 1));
        EXPECT_LE(r.y + r.h, std::max(c.h, 1));
    }
}

TEST(LetterboxTest, WindowPointsLandInContentPixels) {
    struct PointCase {
        int windowW, windowH, outputW, outputH;
        Vec2 window, content;
    };
    const PointCase cases[] = {
        {540, 960, 540, 960, {270, 480}, {270, 480}},  // centre stays centre
        {800, 960, 800, 960, {130, 0}, {0, 0}},        // top-left corner of the picture
        {800, 960, 800, 960, {10, 100}, {-120, 100}},  // on the left bar: outside the content
        {540, 1200, 540, 1200, {0, 1080}, {0, 960}},   // bottom edge of the picture
        {270, 480, 540, 960, {135, 240}, {270, 480}},  // high density: 2 output pixels a point
        {400, 480, 800, 960, {200, 240}, {270, 480}},  // high density and bars
    };
    for (const PointCase& c : cases) {
        const PixelRect content = LetterboxRect(c.outputW, c.outputH);
        const Vec2 p = WindowToContent(c.window, c.windowW, c.windowH, c.outputW, c.outputH, content);
        EXPECT_FLOAT_EQ(p.x, c.content.x) << c.windowW << "x" << c.windowH;
        EXPECT_FLOAT_EQ(p.y, c.content.y) << c.windowW << "x" << c.windowH;
    }
}

}  // namespace
}  // namespace mi::sdl
