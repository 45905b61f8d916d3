// Only what changed between two frames is drawn again: new, gone, moved and reordered
// commands mark their bounds, and nothing is marked for an unchanged frame.
#include <gtest/gtest.h>

#include "platform/sdl/Damage.h"

namespace mi::sdl {
namespace {

// Hands FindDamage the draw lists of two frames and checks the rectangles it returns: they must
// cover the old and the new place of each change, stay small, and stay on the screen. The lists
// are built by hand with made-up texture pointers that serve only as identities and must never be
// dereferenced, so no window or renderer is needed.
SDL_Texture* FakeTexture(int n) { return reinterpret_cast<SDL_Texture*>(static_cast<uintptr_t>(0x1000 * n)); }

DrawCmd Box(float x, float y, float w, float h, int texture = 1) {
    DrawCmd c;
    c.texture = FakeTexture(texture);
    c.dst = {x, y, w, h};
    return c;
}

// True only if a single rectangle holds all of r. Several that cover it between them do not count,
// so this is stricter than covering the area.
bool Covers(const std::vector<SDL_Rect>& damage, const SDL_Rect& r) {
    for (const SDL_Rect& d : damage) {
        SDL_Rect cut;
        if (SDL_IntersectRect(&d, &r, &cut) && cut.w == r.w && cut.h == r.h) return true;
    }
    return false;
}

// Overlapping parts are counted more than once, so the sum is never below the area really marked
// and the upper limits in the tests err on the strict side.
long TotalArea(const std::vector<SDL_Rect>& damage) {
    long a = 0;
    for (const SDL_Rect& d : damage) a += static_cast<long>(d.w) * d.h;
    return a;
}

TEST(DamageTest, AnUnchangedFrameNeedsNothing) {
    const DrawList frame{Box(0, 0, 400, 800, 9), Box(10, 10, 50, 50), Box(100, 100, 50, 50, 2)};
    EXPECT_TRUE(FindDamage(frame, frame, 400, 800).empty());
}

TEST(DamageTest, ChangedCommandsMarkTheirOldAndNewPlace) {
    const DrawList before{Box(0, 0, 400, 800, 9), Box(10, 10, 50, 50), Box(300, 700, 50, 50, 2)};
    struct Case {
        const char* what;
        DrawList after;
        std::vector<SDL_Rect> mustCover;
    };
    DrawCmd tinted = before[1];
    tinted.color.a = 128;
    DrawCmd retextured = before[1];
    retextured.pixelsId = 7;  // same texture pointer, new pixels (a re-rendered label)
    const Case cases[] = {
        {"moved", {before[0], Box(200, 10, 50, 50), before[2]}, {{10, 10, 50, 50}, {200, 10, 50, 50}}},
        {"faded", {before[0], tinted, before[2]}, {{10, 10, 50, 50}}},
        {"new pixels", {before[0], retextured, before[2]}, {{10, 10, 50, 50}}},
        {"gone", {before[0], before[2]}, {{10, 10, 50, 50}}},
        {"appeared", {before[0], before[1], before[2], Box(150, 400, 20, 20, 3)}, {{150, 400, 20, 20}}},
        {"drawn on top instead of below", {before[0], before[2], before[1]}, {{10, 10, 50, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto damage = FindDamage(before, c.after, 400, 800);
        ASSERT_FALSE(damage.empty());
        for (const SDL_Rect& r : c.mustCover) EXPECT_TRUE(Covers(damage, r)) << r.x << "," << r.y;
        // A small change stays small: far less than the whole 400 x 800 screen.
        EXPECT_LT(TotalArea(damage), 400L * 800 / 4);
    }
}

TEST(DamageTest, FarApartChangesStaySeparateAndManyBecomeOne) {
    const DrawList before{Box(0, 0, 400, 800, 9), Box(0, 0, 20, 20), Box(380, 780, 20, 20, 2)};
    const DrawList after{Box(0, 0, 400, 800, 9), Box(2, 0, 20, 20), Box(378, 780, 20, 20, 2)};
    const auto two = FindDamage(before, after, 400, 800);
    EXPECT_EQ(two.size(), 2u);
    // Each box moves two pixels, so its old and new place fit into 22 x 20 = 440 pixels. One
    // rectangle around both corners would be the whole screen, 320,000.
    EXPECT_LT(TotalArea(two), 4000);

    DrawList spread{Box(0, 0, 400, 800, 9)}, moved{Box(0, 0, 400, 800, 9)};
    // The boxes step 26 pixels down and are 4 high, so no two of them touch; x reaches 377 and y
    // 754.
    for (int i = 0; i < 30; ++i) {
        spread.push_back(Box(static_cast<float>(i * 13 % 380), static_cast<float>(i * 26), 4, 4, 2));
        moved.push_back(Box(static_cast<float>(i * 13 % 380) + 1, static_cast<float>(i * 26), 4, 4, 2));
    }
    // With 4 as the last argument, thirty scattered changes must come back as one rectangle around
    // them all.
    const auto capped = FindDamage(spread, moved, 400, 800, 4);
    ASSERT_EQ(capped.size(), 1u);
    EXPECT_TRUE(Covers(capped, {0, 0, 380, 750}));
}

TEST(DamageTest, MarksStayOnTheScreen) {
    const DrawList before{Box(-50, -50, 100, 100)};
    const DrawList after{Box(350, 750, 100, 100)};
    // Both boxes hang half over a corner, so unclipped marks would pass every edge of the screen.
    for (const SDL_Rect& r : FindDamage(before, after, 400, 800)) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 400);
        EXPECT_LE(r.y + r.h, 800);
    }
}

// The window keeps one finder for the whole run: what it finds in a frame must not hang on the
// frames before it (longer lists, marks, equal commands matched), only on the two lists.
TEST(DamageTest, AFinderKeptOverFramesFindsWhatAFreshSearchFinds) {
    const DrawCmd bg = Box(0, 0, 400, 800, 9), a = Box(10, 10, 50, 50), b = Box(300, 700, 50, 50, 2);
    DrawList many{bg};
    for (int i = 0; i < 40; ++i) many.push_back(Box(static_cast<float>(i * 9), static_cast<float>(i * 19), 8, 8, 3));
    // A sequence of frames: each is compared with the one before it.
    const DrawList frames[] = {
        {bg, a, b},
        many,
        {bg, a, b},                 // far shorter than the frame before
        {bg, a, b},                 // unchanged
        {bg, a, a, b},              // an equal command twice
        {bg, a, b},                 // one of the two gone
        {bg, b, a},                 // reordered after an equal start
        {bg, Box(12, 10, 50, 50), b},
        many,
        {},
    };
    DamageFinder kept;
    for (size_t i = 1; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        const std::vector<SDL_Rect> fresh = FindDamage(frames[i - 1], frames[i], 400, 800);
        const std::vector<SDL_Rect>& found = kept.Find(frames[i - 1], frames[i], 400, 800);
        ASSERT_EQ(found.size(), fresh.size());
        for (size_t k = 0; k < fresh.size(); ++k) {
            EXPECT_TRUE(SDL_RectEquals(&found[k], &fresh[k])) << "rectangle " << k;
        }
    }
}

// Of equal commands, each one matches one; the one left over was drawn and is gone.
TEST(DamageTest, EqualCommandsMatchOneForOne) {
    const DrawCmd bg = Box(0, 0, 400, 800, 9), a = Box(10, 10, 50, 50), b = Box(300, 700, 50, 50, 2);
    EXPECT_TRUE(FindDamage({bg, a, a, b}, {bg, a, a, b}, 400, 800).empty());
    const auto oneGone = FindDamage({bg, a, a, b}, {bg, a, b}, 400, 800);
    EXPECT_TRUE(Covers(oneGone, {10, 10, 50, 50}));
    EXPECT_FALSE(Covers(oneGone, {300, 700, 50, 50}));
    // The second a now comes after b, which it used to be drawn under.
    EXPECT_TRUE(Covers(FindDamage({bg, a, a, b}, {bg, a, b, a}, 400, 800), {10, 10, 50, 50}));
}

}  // namespace
}  // namespace mi::sdl
