#pragma once
// The pieces the "MainMenu" builder puts together, one file each.

#include <string>
#include <vector>

#include "app/scene/MainSceneConfig.h"
#include "board/BoardTypes.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Template.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Text.h"
#include "ui/SoundSetup.h"

namespace mi {

class Runtime;
class Board;
class EventSchedule;
class GameController;
class GameObject;
class Generation;
class LanguageManager;
class UiStyle;

// The language manager with its dictionary, started in the language this launch opens in
// (see StartLanguage). Built before anything that reads a text.
LanguageManager* BuildLanguageManager(Runtime& rt, const LanguageConfig& config);
// --lang: the language every launch of this process opens in, when offered ("" for none).
void SetLaunchLanguage(std::string code);

// The orthographic camera tagged MainCamera.
void BuildCamera(Runtime& rt, const CameraConfig& config);

// The positions in board order: row by row from the top left, each with its background.
std::vector<ElementProperty> BuildBoard(Runtime& rt, const BoardConfig& config);

// The element: rank, income and labels, the drop rules, its selection, the drag that
// follows the finger and the circle a finger picks it by.
Template MakeElementTemplate(const ElementTemplateConfig& config);

// The particle settings of one of the board's effects, named in the "effects" of style.json
// (in world units); a name the style lacks is reported and plays with the plain defaults.
ParticleSettings BoardEffect(const UiStyle& style, const std::string& name);

// A burst of sparks where two elements merged ("mergeBurst"); it removes itself when the
// sparks are out.
Template MakeMergeEffectTemplate(const UiStyle& style, const std::string& spriteKey);

// The particles that follow the finger ("touchTrail"), and the ones the spawn bar gives off
// when tapped ("spawnBarBurst").
Ref<ParticleEffect> BuildTouchEffect(Runtime& rt, const UiStyle& style, const std::string& spriteKey);
Ref<ParticleEffect> BuildSpawnBarEffect(Runtime& rt, const UiStyle& style, const std::string& spriteKey, Vec3 at);

// The interface: the heads-up display and every window of the scene, built from the files
// in assets/ui/ and wired into the fields of the game's controllers.
void BuildInterface(Runtime& rt, const MainSceneConfig& config, const UiStyle& style, GameController& game,
                    Board& board, const SoundObjects& sound);

// The upgrade levels as the scene gives them, with one price slot per upgrade.
void BuildUpgrades(Runtime& rt, const UpgradesConfig& config);

// The board's event objects, as templates and the piggy's flight, into the event schedule.
void BuildBoardEvents(Runtime& rt, const EventsConfig& config, const UiStyle& style, EventSchedule& events);

// The event schedule with the scene's countdowns and chances, on the controller's object,
// standing on `board`.
EventSchedule* BuildEventSchedule(GameObject& controller, const GameControllerConfig& config, Board& board);

// The board with every scene value and its positions, and in front of it the game
// controller that runs the scene's order over it.
GameController* BuildGameController(Runtime& rt, const MainSceneConfig& config, const UiStyle& style,
                                    std::vector<ElementProperty> positions);

// The generation beside the board on the controller's object, with its queues and period
// from the scene values.
Generation* BuildGeneration(GameObject& controller, Board& board, const GameControllerConfig& config);

// The first game's tutorial: its timers, the element it places and the veil over the board
// behind its windows (the windows themselves are wired with the interface).
void BuildTutorial(Runtime& rt, const TutorialConfig& config, GameController& game);

// The collection (an entry per rank, the first open) and the start effect of its
// new-element window; their windows are wired with the interface.
void BuildCollection(Runtime& rt, const MainSceneConfig& config);

// The time away: the device-clock and network-time trackers and the call-back notification
// (the offer they open is a window of the interface). Built after the game controller, so they start after it has
// loaded whether the first game runs.
void BuildTime(Runtime& rt, const OfflineConfig& config, GameController& game);

// The rules' signals connected to their listeners (SignalWiring.cpp), once every part of
// the scene and every window exists.
void WireSignals(GameController& game);

// The screen fitting over every canvas the scene has by then: built last.
void BuildScreenFitting(Runtime& rt);

}  // namespace mi
