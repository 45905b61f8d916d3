// Where the game takes its own files from: the folder MI_ASSETS_DIR names, the installed copy
// beside the binary, or the source tree for a binary run from its build folder, and what is
// said when none of them holds the files.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "app/AppTestSupport.h"
#include "app/AssetFolder.h"

namespace mi {
namespace {

// A folder holding what the game cannot start without.
void MakeAssets(const std::filesystem::path& folder) {
    for (const char* file : {"config/settings.json", "config/main_scene.json", "config/art.json",
                             "localization/EN.json", "resources/Data.xml", "ui/style.json"}) {
        std::filesystem::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << "{}";
    }
}

class AssetFolderTest : public ::testing::Test {
protected:
    // <root>/prefix/bin holds the binary, <root>/prefix/share/merge-idle its installed files,
    // <root>/build the build folder and <root>/source/assets the source tree's files; each test
    // makes the ones it needs.
    std::filesystem::path Root() const { return scratch.path(); }
    std::filesystem::path Bin() const { return Root() / "prefix" / "bin"; }
    std::filesystem::path Installed() const { return Root() / "prefix" / "share" / "merge-idle"; }
    std::filesystem::path Build() const { return Root() / "build"; }
    std::filesystem::path Source() const { return Root() / "source" / "assets"; }

    AssetSearch Search(std::string env, std::filesystem::path binary) const {
        std::filesystem::create_directories(Bin());
        std::filesystem::create_directories(Build());
        return {std::move(env), std::move(binary), Build(), Source()};
    }

    apptest::ScratchFolder scratch;
};

TEST_F(AssetFolderTest, EachPlaceIsTakenInItsTurn) {
    struct Case {
        const char* name;
        bool env, installed, source;
        bool fromBuild;     // the binary runs from its build folder
        const char* found;  // "env", "installed", "source" or "" for none
    };
    const Case cases[] = {
        {"the variable wins over everything", true, true, true, true, "env"},
        {"an installed copy", false, true, true, false, "installed"},
        {"a copy beside the binary wins over the source tree", false, true, true, true, "installed"},
        {"a run from the build folder", false, false, true, true, "source"},
        {"a moved binary never reads the source tree", false, false, true, false, ""},
        {"nothing anywhere", false, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(Root()))
            std::filesystem::remove_all(entry);
        const std::filesystem::path binary = c.fromBuild ? Build() : Bin();
        const std::filesystem::path beside = (binary / ".." / "share" / "merge-idle").lexically_normal();
        if (c.env) MakeAssets(Root() / "env");
        if (c.installed) MakeAssets(beside);
        if (c.source) MakeAssets(Source());
        const AssetLookup got = FindAssetFolder(Search(c.env ? (Root() / "env").string() : "", binary));
        const std::map<std::string, std::filesystem::path> places = {
            {"env", Root() / "env"}, {"installed", beside}, {"source", Source()}, {"", {}}};
        EXPECT_EQ(got.folder, places.at(c.found));
        if (got.folder.empty()) {
            EXPECT_NE(got.error.find(beside.string()), std::string::npos) << got.error;
        } else {
            EXPECT_FALSE(got.how.empty());
        }
    }
}

// A wrong MI_ASSETS_DIR is a mistake to be told of, not a cue to play with other files.
TEST_F(AssetFolderTest, AVariableNamingAFolderWithoutTheFilesIsAnErrorEvenWithAnInstalledCopy) {
    MakeAssets(Installed());
    MakeAssets(Source());
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* lacking;
    };
    const Case cases[] = {
        {"no folder", [](const std::filesystem::path&) {}, "no such folder"},
        {"an empty folder", [](const std::filesystem::path& f) { std::filesystem::create_directories(f); },
         "no config/settings.json"},
        {"one file short",
         [](const std::filesystem::path& f) {
             MakeAssets(f);
             std::filesystem::remove(f / "ui" / "style.json");
         },
         "no ui/style.json"},
        {"a folder where a file should be",
         [](const std::filesystem::path& f) {
             MakeAssets(f);
             std::filesystem::remove(f / "resources" / "Data.xml");
             std::filesystem::create_directories(f / "resources" / "Data.xml");
         },
         "no resources/Data.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path env = Root() / "env";
        std::filesystem::remove_all(env);
        c.make(env);
        const AssetLookup got = FindAssetFolder(Search(env.string(), Build()));
        EXPECT_TRUE(got.folder.empty()) << got.folder;
        EXPECT_NE(got.error.find("MI_ASSETS_DIR names " + env.string()), std::string::npos) << got.error;
        EXPECT_NE(got.error.find(c.lacking), std::string::npos) << got.error;
    }
}

// What a player whose install was moved reads: both folders that were looked in.
TEST_F(AssetFolderTest, TheErrorNamesEveryFolderLookedIn) {
    const AssetLookup moved = FindAssetFolder(Search("", Bin()));
    EXPECT_EQ(moved.error,
              "not installed beside the binary in " + Installed().string() + " (no such folder)");
    const AssetLookup built = FindAssetFolder(Search("", Build()));
    EXPECT_NE(built.error.find("nor in the source tree's " + Source().string()), std::string::npos)
        << built.error;
}

// The files this test writes are the ones the real folder has, or the list above is stale.
TEST(AssetFolder, TheSourceTreeHoldsEveryFileTheGameNeeds) {
    EXPECT_EQ(MissingAsset(MI_SOURCE_ASSETS_DIR), "");
}

}  // namespace
}  // namespace mi
