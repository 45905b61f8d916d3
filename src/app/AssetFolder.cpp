#include "app/AssetFolder.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <system_error>

namespace mi {
namespace {

// One file of each folder the game reads at start: without any of them the game would open
// on an empty board, with placeholder art and text ids for words, and play on as if nothing
// were wrong.
constexpr std::array<const char*, 6> kRequired = {
    "config/settings.json", "config/main_scene.json", "config/art.json",
    "localization/EN.json", "resources/Data.xml",     "ui/style.json",
};

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec) && !ec;
}

std::string Lacking(const std::filesystem::path& folder) {
    const std::string missing = MissingAsset(folder);
    return folder.string() + " (no " + missing + ")";
}

}  // namespace

std::string MissingAsset(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "such folder";
    for (const char* file : kRequired) {
        if (!std::filesystem::is_regular_file(folder / file, ec)) return file;
    }
    return {};
}

AssetLookup FindAssetFolder(const AssetSearch& search) {
    if (!search.fromEnvironment.empty()) {
        std::error_code ec;
        const std::filesystem::path folder =
            std::filesystem::absolute(search.fromEnvironment, ec).lexically_normal();
        if (MissingAsset(folder).empty()) return {folder, "MI_ASSETS_DIR", {}};
        return {{}, {}, "MI_ASSETS_DIR names " + Lacking(folder)};
    }
    const std::filesystem::path installed =
        (search.binaryFolder / ".." / "share" / "merge-idle").lexically_normal();
    if (MissingAsset(installed).empty()) return {installed, "installed beside the binary", {}};
    std::string error = "not installed beside the binary in " + Lacking(installed);
    if (SameFolder(search.binaryFolder, search.buildFolder)) {
        if (MissingAsset(search.sourceAssets).empty()) {
            return {search.sourceAssets, "the source tree (a run from the build folder)", {}};
        }
        error += ", nor in the source tree's " + Lacking(search.sourceAssets);
    }
    return {{}, {}, error};
}

AssetSearch ThisProcessAssetSearch() {
    AssetSearch search;
    if (const char* env = std::getenv("MI_ASSETS_DIR")) search.fromEnvironment = env;
    // SDL reads /proc/self/exe: the binary's real folder, wherever it was started from.
    if (char* base = SDL_GetBasePath()) {
        search.binaryFolder = base;
        SDL_free(base);
    }
    search.buildFolder = MI_BUILD_DIR;
    search.sourceAssets = MI_SOURCE_ASSETS_DIR;
    return search;
}

}  // namespace mi
