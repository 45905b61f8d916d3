#pragma once
// The scenes of the game, by name. Each builder lives in its own file.

#include <string_view>

namespace mi {

class Runtime;

// The main scene the game plays in.
inline constexpr std::string_view kMainMenuScene = "MainMenu";
// The scene a launch opens in.
inline constexpr std::string_view kFirstScene = kMainMenuScene;

// Registers every scene builder on the runtime.
void RegisterScenes(Runtime& runtime);

void BuildMainMenuScene(Runtime& runtime);

}  // namespace mi
