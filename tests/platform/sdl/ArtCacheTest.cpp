// The drawn art kept in the data folder: a second library with the same settings reads back
// exactly the pixels the first drew, and anything else (other settings, a cut-short or
// foreign file) draws again.

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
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

TEST_F(ArtCacheTest, OtherSettingsOrADamagedFileDrawAgain) {
    { ArtLibrary first(nullptr, config, dir.Path()); }
    const std::string whole = test::ReadBytes(CacheFile());

    ArtConfig changed = config;
    // One flipped bit in the digest is enough to give another key, so the file on disk no longer
    // fits.
    changed.digest ^= 1;
    EXPECT_TRUE(ReadArtCache(dir.Path(), ArtCacheKey(changed)).empty());

    // Half a file, its first 20 bytes, foreign text, and a whole file with extra bytes behind it,
    // which must be refused too.
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), whole.substr(0, 20), std::string("garbage"),
                                       whole + "tail"}) {
        test::WriteBytes(CacheFile(), damaged);
        EXPECT_TRUE(ReadArtCache(dir.Path(), ArtCacheKey(config)).empty());
        // The library draws instead, and leaves a whole file for the next launch.
        ArtLibrary again(nullptr, config, dir.Path());
        EXPECT_EQ(again.size(), config.emoji.size() + config.shapes.size());
        // Byte equality relies on drawing and writing being repeatable: the same config must give
        // the same file each time.
        EXPECT_EQ(test::ReadBytes(CacheFile()), whole);
    }
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

}  // namespace
}  // namespace mi::sdl
