#pragma once
// Where the game's own files (the assets: config/, localization/, resources/, ui/) are taken
// from. In order: the folder MI_ASSETS_DIR names, when it is set (a folder without them is
// an error, never passed over for another); the installed copy beside the binary
// (<prefix>/bin/merge-idle reads <prefix>/share/merge-idle); the source tree, for a binary
// run from the build folder it was built in.

#include <filesystem>
#include <string>

namespace mi {

struct AssetSearch {
    std::string fromEnvironment;         // MI_ASSETS_DIR; empty when unset
    std::filesystem::path binaryFolder;  // the folder of the running binary
    std::filesystem::path buildFolder;   // the folder this binary was built into
    std::filesystem::path sourceAssets;  // the source tree's assets/
};

struct AssetLookup {
    std::filesystem::path folder;  // empty: none found
    std::string how;               // which way it was found, for the log
    std::string error;             // when none: every folder looked in and what it lacks
};

// The file the folder lacks of those the game cannot start without; empty when it has all.
std::string MissingAsset(const std::filesystem::path& folder);

AssetLookup FindAssetFolder(const AssetSearch& search);

// The search for this process: MI_ASSETS_DIR, the binary's own folder, and where it was built.
AssetSearch ThisProcessAssetSearch();

}  // namespace mi
