// Every operation a button of the main scene may call, by the name the window files and
// the driver's "press" use. To make a new operation pressable, add its line here.

#include "app/scene/GameController.h"
#include "app/scene/InterfaceParts.h"
#include "data/localization/FlagUI.h"
#include "progress/CollectionController.h"
#include "progress/CollectionElement.h"
#include "ui/GameUI.h"
#include "upgrades/BonusController.h"

namespace mi {

UiOperations SceneOperations(const InterfaceTargets& t) {
    UiOperations ops;
    GameController* game = &t.game;
    ops.Add("GameController.SpawnElementTimeReduction", game, &GameController::SpawnElementTimeReduction);
    // The tutorial's continue controls, and the way out of it from its first window.
    ops.Add("GameController.ActivateTutorialStep", game, &GameController::ActivateTutorialStep);
    ops.Add("GameController.SkipTutorial", game, &GameController::SkipTutorial);
    ops.Add("GameController.OpenBossWindow", game, &GameController::OpenBossWindow);
    ops.Add("GameController.CloseBossWindow", game, &GameController::CloseBossWindow);
    ops.Add("GameController.CloseLoseBossWindow", game, &GameController::CloseLoseBossWindow);

    GameUI* ui = &t.gameUI;
    ops.Add("GameUI.OpenBonusWindow", ui, &GameUI::OpenBonusWindow);
    ops.Add("GameUI.CloseBonusWindow", ui, &GameUI::CloseBonusWindow);
    ops.Add("GameUI.OpenTimeBonusWindow", ui, &GameUI::OpenTimeBonusWindow);
    ops.Add("GameUI.OpenTimeBonusesUpPanel", ui, &GameUI::OpenTimeBonusesUpPanel);
    ops.Add("GameUI.CloseTimeBonusWindow", ui, &GameUI::CloseTimeBonusWindow);
    ops.Add("GameUI.OpenCollectionWindow", ui, &GameUI::OpenCollectionWindow);
    ops.Add("GameUI.CloseCollectionWindow", ui, &GameUI::CloseCollectionWindow);
    ops.Add("GameUI.OpenProfileWindow", ui, &GameUI::OpenProfileWindow);
    ops.Add("GameUI.CloseProfileWindow", ui, &GameUI::CloseProfileWindow);
    ops.Add("GameUI.OpenMenu", ui, &GameUI::OpenMenu);
    ops.Add("GameUI.CloseMenu", ui, &GameUI::CloseMenu);
    ops.Add("GameUI.OpenWindowInfo", ui, &GameUI::OpenWindowInfo);
    ops.Add("GameUI.CloseWindowInfo", ui, &GameUI::CloseWindowInfo);
    ops.Add("GameUI.PrevOpen", ui, &GameUI::PrevOpen);
    ops.Add("GameUI.PrevClose", ui, &GameUI::PrevClose);
    ops.Add("GameUI.CloseMoneyScores", ui, &GameUI::CloseMoneyScores);
    ops.Add("GameUI.RewardButtonMultiplicationMoney", ui, &GameUI::RewardButtonMultiplicationMoney);
    // The offline window's plain take control passes 1.
    ops.Add("GameUI.AddMoneyOffline", ui, &GameUI::AddMoneyOffline);
    ops.Add("GameUI.CloseMoneyOfflineScores", ui, &GameUI::CloseMoneyOfflineScores);
    ops.Add("GameUI.CloseSurpriseWindow", ui, &GameUI::CloseSurpriseWindow);
    ops.Add("GameUI.ActivateSurprise", ui, &GameUI::ActivateSurprise);
    ops.Add("GameUI.CloseTakeSurpriseWindow", ui, &GameUI::CloseTakeSurpriseWindow);

    // Each flag's button passes its language's number (1 for RU); the shown flag of that
    // language is picked as a tap on it would pick it.
    const UiOperations::Call pickFlag = [](std::optional<int> arg) { FlagUI::SelectShown(arg.value_or(-1)); };
    ops.Add("FlagUI.Select", pickFlag, true);

    if (BonusController* bonus = t.bonus) {
        // Each buy button passes its upgrade's index.
        ops.Add("BonusController.BonusTimeSpawn", bonus, &BonusController::BonusTimeSpawn);
        ops.Add("BonusController.BonusReputation", bonus, &BonusController::BonusReputation);
        ops.Add("BonusController.BonusRang", bonus, &BonusController::BonusRang);
        ops.Add("BonusController.BonusMaxOpenElement", bonus, &BonusController::BonusMaxOpenElement);
        ops.Add("BonusController.BonusSurprise", bonus, &BonusController::BonusSurprise);
        ops.Add("BonusController.ActivateMoneyBonus", bonus, &BonusController::ActivateMoneyBonus);
        ops.Add("BonusController.ActivateBonusReputation", bonus, &BonusController::ActivateBonusReputation);
        ops.Add("BonusController.ActivateBonusMaxTimeSpawn", bonus, &BonusController::ActivateBonusMaxTimeSpawn);
        ops.Add("BonusController.ActivateMagnetTimeSpawn", bonus, &BonusController::ActivateMagnetTimeSpawn);
    }

    if (CollectionController* collection = CollectionController::Instance()) {
        ops.Add("CollectionController.CloseNewElementWindow", collection, &CollectionController::CloseNewElementWindow);
        // Each cell passes its rank.
        ops.Add(
            "CollectionElement.OpenInformationWindow",
            [ref = Ref<CollectionController>(collection)](std::optional<int> rank) {
                const CollectionController* c = ref.Get();
                if (CollectionElement* cell = c != nullptr ? c->Cell(rank.value_or(0)) : nullptr) {
                    cell->OpenInformationWindow();
                }
            },
            true);
    }
    return ops;
}

}  // namespace mi
