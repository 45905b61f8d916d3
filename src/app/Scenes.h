#pragma once
// The scenes of the game, by name. Each builder lives in its own file.

#include <string_view>

namespace mi {

class Runtime;

// The main scene the game plays in.
inline constexpr std::string_view kMainMenuScene = "MainMenu";
// The start-up scene: the logo while the element table loads, then the main scene.
inline constexpr std::string_view kLogoScene = "Logo";
// The scene a launch opens in.
inline constexpr std::string_view kFirstScene = kLogoScene;

// Registers every scene builder on the runtime.
void RegisterScenes(Runtime& runtime);

void BuildMainMenuScene(Runtime& runtime);
void BuildLogoScene(Runtime& runtime);

}  // namespace mi
