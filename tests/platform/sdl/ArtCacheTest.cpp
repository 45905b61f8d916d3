// The drawn art kept in the data folder: a second library with the same settings reads back
// exactly the pixels the first drew, and anything else (other settings, a cut-short, foreign
// or damaged file, a picture whose border it cannot hold) draws again.

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/ArtLibrary.h"
#include "platform/store/StoreTestSupport.h"

namespace mi::sdl {
namespace {

// Compares freshly drawn art with what the cache file gives back, using real files in a temporary
// folder. An ArtLibrary built on a folder reads the cache there if it fits the config, and
// otherwise draws the art and writes the file. The tests therefore build one library after another
// on the same folder and inspect or damage the file in between.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        // Goes row by row over width x 4 bytes, because the pitch may be larger and padding need
        // not match. Both surfaces must hold four bytes a pixel.
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        config = ArtConfig::Load();
        // With an almost empty config the comparisons below would pass without comparing much.
        ASSERT_GT(config.emoji.size() + config.shapes.size(), 10u);
    }
    std::string CacheFile() const { return dir.File(kArtCacheFile); }

    test::TempFolder dir;
    test::QuietLog quiet;
    ArtConfig config;
};

TEST_F(ArtCacheTest, ASecondLaunchReadsBackTheVeryPixelsTheFirstDrew) {
    ArtLibrary drawn(nullptr, config, dir.Path());
    ASSERT_TRUE(std::filesystem::exists(CacheFile()));
    const std::vector<CachedArt> kept = ReadArtCache(dir.Path(), ArtCacheKey(config));
    ASSERT_EQ(kept.size(), drawn.size());
    ArtLibrary read(nullptr, config, dir.Path());
    ASSERT_EQ(read.size(), drawn.size());
    for (const CachedArt& p : kept) {
        SCOPED_TRACE(p.key);
        ASSERT_TRUE(drawn.Has(p.key));
        EXPECT_TRUE(SamePixels(drawn.Find(p.key).surface, read.Find(p.key).surface));
        EXPECT_EQ(drawn.Find(p.key).slice, read.Find(p.key).slice);
        // The surfaces ReadArtCache returns are the caller's to free; those found in the libraries
        // are not freed here.
        SDL_FreeSurface(p.surface);
    }
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

// A launch killed while it wrote the art leaves megabytes under a temporary name; the next
// one clears them, and only them.
TEST_F(ArtCacheTest, TheTemporariesOfAKilledWriteAreRemoved) {
    test::WriteBytes(dir.File("art-cache.bin.tmp-Xk3b9Q"), std::string(1 << 20, 'p'));
    test::WriteBytes(dir.File("art-cache.bin.tmp-a1B2c3"), "");
    test::WriteBytes(dir.File("notes.tmp-mine"), "kept");
    ArtLibrary drawn(nullptr, config, dir.Path());
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"art-cache.bin", "notes.tmp-mine"}));
}

TEST_F(ArtCacheTest, OtherSettingsOrADamagedFileDrawAgain) {
    { ArtLibrary first(nullptr, config, dir.Path()); }
    const std::string whole = test::ReadBytes(CacheFile());

    ArtConfig changed = config;
    changed.digest ^= 1;
    EXPECT_TRUE(ReadArtCache(dir.Path(), ArtCacheKey(changed)).empty());

    // One pixel changed on the disk: nothing but the checksum can tell.
    std::string flipped = whole;
    flipped[whole.size() / 2] ^= 0x10;
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), whole.substr(0, 20), std::string("garbage"),
                                       whole + "tail", flipped}) {
        test::WriteBytes(CacheFile(), damaged);
        EXPECT_TRUE(ReadArtCache(dir.Path(), ArtCacheKey(config)).empty());
        // The library draws instead, and leaves a whole file for the next launch.
        ArtLibrary again(nullptr, config, dir.Path());
        EXPECT_EQ(again.size(), config.emoji.size() + config.shapes.size());
        EXPECT_TRUE(test::ReadBytes(CacheFile()) == whole) << "the damaged file was not replaced";
    }
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

// A cache the game itself wrote, with nothing changed but one picture's nine-slice border:
// a border the picture cannot hold would make the drawing read outside its pixels, so the
// whole file is drawn afresh instead, and replaced.
TEST_F(ArtCacheTest, ABorderThePictureCannotHoldDrawsAgain) {
    { ArtLibrary first(nullptr, config, dir.Path()); }
    const std::string whole = test::ReadBytes(CacheFile());
    // Each border as a share of the picture's shorter side: half of it leaves no middle, and
    // 1e8 of it no longer fits the whole pixels the drawing cuts it into.
    for (const float share : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
                              -0.01f, 0.5f, 1e8f}) {
        SCOPED_TRACE(share);
        std::vector<CachedArt> kept = ReadArtCache(dir.Path(), ArtCacheKey(config));
        ASSERT_FALSE(kept.empty());
        auto sliced = std::find_if(kept.begin(), kept.end(), [](const CachedArt& p) { return p.slice > 0; });
        ASSERT_NE(sliced, kept.end());
        const std::string key = sliced->key;
        sliced->slice = share * static_cast<float>(std::min(sliced->surface->w, sliced->surface->h));
        ASSERT_TRUE(WriteArtCache(dir.Path(), ArtCacheKey(config), kept));
        for (CachedArt& p : kept) SDL_FreeSurface(p.surface);

        ArtLibrary again(nullptr, config, dir.Path());
        const Art& art = again.Find(key);
        EXPECT_TRUE(std::isfinite(art.slice) && art.slice >= 0 && art.slice * 2 < std::min(art.width, art.height))
            << art.slice;
        EXPECT_TRUE(test::ReadBytes(CacheFile()) == whole) << "the forged file was not replaced";
    }
}

// A window's first launch draws the art beside its first frames: whatever is asked for, in
// whatever order, is the very picture drawing it all at once gives, and once the drawing is
// done the kept file holds all of it for the next launch.
TEST_F(ArtCacheTest, ArtDrawnBesideIsTheArtDrawnAtOnceAndIsKept) {
    ArtLibrary atOnce(nullptr, config);
    ArtLibrary beside(nullptr, config, dir.Path(), /*drawBeside=*/true);
    std::vector<std::string> keys;
    for (const ShapeArt& s : config.shapes) keys.push_back(s.key);
    for (const EmojiArt& e : config.emoji) keys.push_back(e.key);
    // The last of the settings first: each is drawn out of turn, ahead of the rest.
    std::reverse(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(beside.Has(key));
        EXPECT_TRUE(SamePixels(atOnce.Find(key).surface, beside.Find(key).surface));
        EXPECT_EQ(atOnce.Find(key).slice, beside.Find(key).slice);
    }
    EXPECT_EQ(&beside.Find("no-such-art"), &beside.Placeholder());
    beside.Finish();
    const std::vector<CachedArt> kept = ReadArtCache(dir.Path(), ArtCacheKey(config));
    EXPECT_EQ(kept.size(), atOnce.size());
    for (const CachedArt& p : kept) SDL_FreeSurface(p.surface);
    // Only the key nobody defined was reported.
    EXPECT_EQ(Log::Errors().size(), 1u) << test::AllErrors();

    // A launch that ends while the drawing goes on ends at once; it keeps no half-drawn file.
    test::TempFolder other;
    { ArtLibrary quitting(nullptr, config, other.Path(), /*drawBeside=*/true); }
    const std::vector<CachedArt> left = ReadArtCache(other.Path(), ArtCacheKey(config));
    EXPECT_TRUE(left.empty() || left.size() == atOnce.size()) << left.size();
    for (const CachedArt& p : left) SDL_FreeSurface(p.surface);
}

}  // namespace
}  // namespace mi::sdl
