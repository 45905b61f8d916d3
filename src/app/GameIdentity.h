#pragma once
// Who the game is to the system around it: the name its folders, its notifications and its
// log go by, the window's title and icon, how its HTTP requests introduce themselves, and
// its version. The platform layer is handed these and names no game of its own.

#include <string>
#include <string_view>

namespace mi::identity {

inline constexpr std::string_view kName = "merge-idle";
// SDL's per-user pref path is <organisation>/<name> under the data home.
inline constexpr std::string_view kOrganisation = "MergeIdle";
inline constexpr std::string_view kWindowTitle = "merge-idle";
// The art key drawn as the window's icon: the coin of the first rank.
inline constexpr std::string_view kWindowIconArt = "icon:coin";

// The version the build was made as ("0.1.0"), set once in CMakeLists.txt.
std::string_view Version();
// "merge-idle/0.1.0": what the configuration server and the time service see.
std::string UserAgent();

}  // namespace mi::identity
