#include "app/Scenes.h"
#include "app/scene/GameController.h"
#include "app/scene/MainSceneConfig.h"
#include "app/scene/MainSceneParts.h"
#include "app/windows/UiStyle.h"
#include "board/Board.h"
#include "board/GenerateController.h"
#include "events/EventSchedule.h"
#include "platform/engine/Runtime.h"
#include "platform/input/TouchSelection.h"
#include "progress/PlayerStats.h"
#include "save/SavePoint.h"
#include "ui/SoundSetup.h"

namespace mi {

// The main scene: a portrait world 19.2 units tall (10.8 wide on a 9:16 screen) with the
// board in the middle, the money above it and the spawn bar below it, leaving the top strip
// for the banner and the bottom strip for the main buttons.
void BuildMainMenuScene(Runtime& rt) {
    const MainSceneConfig config = LoadMainSceneConfig();
    // The look of the windows and of the board's particle effects.
    const UiStyle style = UiStyle::Load();
    // Texts are looked up from the first label on, so the language comes before all else.
    BuildLanguageManager(rt, config.language);
    // The touch selection goes first so each frame's picks are made before the game reads them.
    rt.CreateObject("TouchSelection")->AddComponent<TouchSelection>();
    BuildCamera(rt, config.camera);
    // The upgrade levels exist before the game controller, which reads them when it starts.
    BuildUpgrades(rt, config.upgrades);
    std::vector<ElementProperty> positions = BuildBoard(rt, config.board);
    // The sound exists before the controller, which finds the SoundManager when it starts.
    const SoundObjects sound = BuildSound(rt);
    rt.CreateObject("PlayerStats")->AddComponent<PlayerStats>();
    GameController* game = BuildGameController(rt, config, style, std::move(positions));
    Board& board = *game->board;
    // After the controller: its start resumes the boosters, and a save from before they kept
    // their own moment measures their time away from the device-clock tracker's, which that
    // tracker's start moves on.
    BuildTime(rt, config.offline, *game);
    BuildBoardEvents(rt, config.events, style, *game->events);
    rt.CreateObject("GenerateController")->AddComponent<GenerateController>();
    BuildCollection(rt, config);
    BuildTutorial(rt, config.tutorial, *game);
    // Last: the windows' buttons call into every controller above.
    BuildInterface(rt, config, style, *game, board, sound);
    // Once every part and every window exists: the rules' signals to their listeners.
    WireSignals(*game);
    // After every canvas, windows included, exists.
    BuildScreenFitting(rt);
    // Last, so its focus hook runs after every other one has had its say.
    rt.CreateObject("SavePoint")->AddComponent<SavePoint>();
}

}  // namespace mi
