// Where the drawn art is kept: a cache folder by the base directory rules, or one beside the
// data under --data-dir, and the art an earlier version left among the player's files.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/AppTestSupport.h"
#include "app/DataFolder.h"

namespace mi {
namespace {

TEST(CacheFolder, FollowsTheDataFlagThenTheBaseDirectoryVariables) {
    apptest::ScratchFolder scratch;
    const std::string root = scratch.path().string();
    struct Case {
        const char* name;
        std::string dataDir;
        std::map<std::string, std::string> env;
        std::string want;  // relative to the scratch folder; "" for none
    };
    const Case cases[] = {
        {"beside the data under --data-dir",
         root + "/data",
         {{"XDG_CACHE_HOME", root + "/xdg"}},
         "data/cache"},
        {"XDG_CACHE_HOME",
         "",
         {{"XDG_CACHE_HOME", root + "/xdg"}, {"HOME", root + "/home"}},
         "xdg/merge-idle"},
        {"HOME without XDG_CACHE_HOME", "", {{"HOME", root + "/home"}}, "home/.cache/merge-idle"},
        {"an empty XDG_CACHE_HOME is passed over",
         "",
         {{"XDG_CACHE_HOME", ""}, {"HOME", root + "/home"}},
         "home/.cache/merge-idle"},
        {"a relative XDG_CACHE_HOME is passed over",
         "",
         {{"XDG_CACHE_HOME", "xdg"}, {"HOME", root + "/home"}},
         "home/.cache/merge-idle"},
        {"neither", "", {}, ""},
        {"a file in the way", "", {{"XDG_CACHE_HOME", root + "/file"}}, ""},
    };
    std::ofstream(scratch.path() / "file") << "not a folder";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path got = PrepareCacheFolder(c.dataDir, [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        if (c.want.empty()) {
            EXPECT_TRUE(got.empty()) << got;
        } else {
            EXPECT_EQ(got, scratch.path() / c.want);
            EXPECT_TRUE(std::filesystem::is_directory(got));
        }
    }
}

TEST(CacheFolder, ArtLeftInTheDataFolderGoesButNothingElse) {
    apptest::ScratchFolder data;
    std::ofstream(data.path() / "art-cache.bin") << "old pixels";
    std::ofstream(data.path() / "save.json") << "{}";
    RemoveArtKeptInDataFolder(data.path());
    EXPECT_FALSE(std::filesystem::exists(data.path() / "art-cache.bin"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "save.json"));
    // A folder of that name is no art of ours.
    std::filesystem::create_directories(data.path() / "art-cache.bin");
    RemoveArtKeptInDataFolder(data.path());
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "art-cache.bin"));
}

}  // namespace
}  // namespace mi
