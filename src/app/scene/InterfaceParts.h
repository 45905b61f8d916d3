#pragma once
// The steps of building the main scene's interface, one file each: the table of what the
// buttons may call, then the windows built from assets/ui/ and wired into the fields of
// the controllers that use them.

#include "app/windows/UiOperations.h"
#include "app/windows/UiStyle.h"
#include "app/windows/WindowBuilder.h"

namespace mi {

class AudioController;
class Board;
class BonusController;
class GameController;
class GameUI;
struct MainSceneConfig;
struct SoundObjects;

// The controllers the interface talks to.
struct InterfaceTargets {
    // The controller the window files name ("GameController.X"), and the board whose
    // fields the windows fill.
    GameController& game;
    Board& board;
    GameUI& gameUI;
    BonusController* bonus;
    AudioController* audio;
};

// Every "Class.Operation" a button in the scene's window files may name.
UiOperations SceneOperations(const InterfaceTargets& targets);

// The heads-up display: the money, the spawn bar and its tap button, the bottom bar.
void WireHud(const BuiltWindow& hud, const MainSceneConfig& config, const UiStyle& style,
             const InterfaceTargets& targets);

// The menu windows: upgrades, boosters, collection, profile, menu, upgrade help, and the
// money-gained offer.
void WireMenuWindows(Runtime& rt, Transform* canvas, const UiStyle& style, const UiOperations& ops,
                     const MainSceneConfig& config, const InterfaceTargets& targets);

// The offline-money window the time trackers open, with its cap from the scene data.
void WireOfflineWindow(Runtime& rt, Transform* canvas, const UiStyle& style, const UiOperations& ops,
                       const MainSceneConfig& config, const InterfaceTargets& targets);

// The small behaviours on built windows: the boosters button's shake, the collection's
// scroll to an entry.
void AttachPresentationBehaviours(Runtime& rt, const InterfaceTargets& targets);
// The settings window's language list: its flags, their marks, the language in use.
void WireLanguageList(const InterfaceTargets& targets);

// The first game's instruction windows, over the shop and the booster window and under
// every other window, with the fingers that point at the buttons they speak of.
void WireTutorialWindows(Runtime& rt, Transform* canvas, const UiStyle& style, const UiOperations& ops,
                         const InterfaceTargets& targets);

// The collection's cells in the collection window, the new-element window with its start
// effect, and the information window of a cell.
void WireCollectionWindows(Runtime& rt, Transform* canvas, const UiStyle& style, const UiOperations& ops,
                           const InterfaceTargets& targets);

// The board events' part: the gift's life bar, the happy-time banner, the magnet on its
// chip, and the gift's two windows (built last, over every other window).
void WireEventWindows(Runtime& rt, const BuiltWindow& hud, const UiStyle& style, const UiOperations& ops,
                      const MainSceneConfig& config, const InterfaceTargets& targets);

}  // namespace mi
