/*
 * Builds the main scene's interface: the HUD first, then the other windows on its transform,
 * sharing one table of operations and one set of controller references. Later steps use what
 * earlier ones built, so the order matters.
 */
#include "app/scene/BossFightParts.h"
#include "app/scene/InterfaceParts.h"
#include "app/scene/MainSceneParts.h"
#include "app/windows/WiredFields.h"
#include "platform/engine/Runtime.h"
#include "platform/input/UiPointer.h"
#include "ui/BackKey.h"
#include "ui/GameUI.h"
#include "upgrades/BonusController.h"

namespace mi {

void BuildInterface(Runtime& rt, const MainSceneConfig& config, const UiStyle& style, GameController& game,
                    Board& board, const SoundObjects& sound) {
    // The snapshot's list of wired fields exists before the first window is wired.
    rt.CreateObject("WiredFields")->AddComponent<WiredFields>();
    auto* gameUI = rt.CreateObject("GameUI")->AddComponent<GameUI>();
    // Holds references to game, board and gameUI, so GameUI has to be created first.
    const InterfaceTargets targets{game, board, *gameUI, BonusController::Instance(), sound.audioController.Get()};

    const UiOperations ops = SceneOperations(targets);
    const BuiltWindow hud = BuildWindow(rt, "hud.json", nullptr, style, ops);
    // Without the HUD there is no canvas to hang the other windows on, so none is built.
    if (!hud) return;
    // Mouse and fingers press the buttons in window play.
    hud.root()->AddComponent<UiPointer>();
    hud.root()->AddComponent<BackKey>();
    WireHud(hud, config, style, targets);
    WireMenuWindows(rt, hud.root()->transform(), style, ops, config, targets);
    WireOfflineWindow(rt, hud.root()->transform(), style, ops, config, targets);
    WireBossFight(rt, hud.root()->transform(), style, ops, config, targets);
    WireTutorialWindows(rt, hud.root()->transform(), style, ops, targets);
    WireCollectionWindows(rt, hud.root()->transform(), style, ops, targets);
    AttachPresentationBehaviours(rt, targets);
    // Takes the menu window from gameUI.menuWindow and does nothing while that is empty, so it
    // must follow WireMenuWindows.
    WireLanguageList(targets);
    WireEventWindows(rt, hud, style, ops, config, targets);
}

}  // namespace mi
