/*
 * Switches windows by activating and deactivating their objects, and reads whether one is open
 * back from the object. The upgrade, booster, collection and profile windows replace one another
 * through CloseAllWindows, while the settings and the upgrade help are laid over whatever shows.
 * Start fetches the board, tutorial and bonus singletons and subscribes to language changes; after
 * that the buttons' handlers do the work, and Update advances the gift's bar, the money offer's
 * timer and the profile figures each frame.
 */
#include "ui/GameUI.h"

#include "board/Board.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TextId.h"
#include "numbers/LargeNumber.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "progress/TutorialController.h"
#include "ui/ProfileWindow.h"
#include "upgrades/BonusController.h"

namespace mi {
namespace {

// An unset handle, or one whose object is gone, makes this a no-op, so callers pass window handles
// unchecked.
void Show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.Get()) o->SetActive(shown);
}

// Reads the object's own flag, not its parents': a window under a hidden parent still counts as
// showing. A null handle counts as hidden.
bool Showing(const Ref<GameObject>& obj) {
    const GameObject* o = obj.Get();
    return o != nullptr && o->activeSelf();
}

}  // namespace

void GameUI::Start() {
    gameController = Ref<Board>(Board::Instance());
    tutorial = Ref<TutorialController>(TutorialController::Instance());
    bonusController = Ref<BonusController>(BonusController::Instance());
    LanguageManager::Subscribe(this, &GameUI::RedrawTexts);
}

void GameUI::Update() {
    UpdateSpecialBar();
    if (Showing(moneyOffer)) {
        moneyOfferTimer_ += Time::unscaledDeltaTime;
        // With the default of 2 seconds, a timer at 1.99 and a frame of 0.02 give 2.01, and the
        // offer closes in that frame.
        if (moneyOfferTimer_ >= moneyOfferShowTime) CloseMoneyScores();
    }
    if (Showing(profileWindow)) {
        if (ProfileWindow* figures = profileFigures.Get()) figures->Refresh();
    }
}

// Only hides. The time scale and the tutorial's isBusy are left alone; CloseBonusWindow is what
// resets those.
void GameUI::CloseAllWindows() {
    for (const Ref<GameObject>& w : windows) Show(w, false);
}

void GameUI::OpenBonusWindow() {
    // Hiding comes before showing: the window about to open may itself be in `windows`, and the
    // reverse order would hide it again.
    CloseAllWindows();
    Show(bonusWindow, true);
    TutorialController* steps = tutorial.Get();
    if (steps != nullptr) {
        // The shop is already active here, so IsBarWindowOpen and HideBonusWindow act on the new
        // state if the tutorial calls them.
        steps->GiveTutorialCue(TutorialCue::ShopOpened);
        steps->FollowTutorialWindows();
    }
    // The prices and the buttons as they stand now, the tutorial's free purchase included.
    if (BonusController* bonus = bonusController.Get()) {
        bonus->UpdateElements();
        bonus->UpdateBtns();
    }
    Analytics::ReportEvent("[УИ] Открыт раздел меню: Прокачка");
    // After the tutorial (in the run it ended in) a step held back waits for the shop.
    if (steps != nullptr && steps->tutorialStep >= 15) steps->isBusy = true;
}

void GameUI::CloseBonusWindow() {
    Time::timeScale = 1;
    // Hidden before the tutorial is told, so that it follows the windows as they are after the
    // close.
    Show(bonusWindow, false);
    if (TutorialController* steps = tutorial.Get()) {
        steps->isBusy = false;
        steps->FollowTutorialWindows();
    }
}

void GameUI::OpenTimeBonusWindow() {
    CloseAllWindows();
    Show(bonusTimeWindow, true);
    if (TutorialController* steps = tutorial.Get()) {
        steps->GiveTutorialCue(TutorialCue::BoostersOpened);
        steps->FollowTutorialWindows();
    }
    if (BonusController* bonus = bonusController.Get()) bonus->ShowTutorialBoosterOffer();
    Analytics::ReportEvent("[УИ] Открыт раздел меню: Усилители");
    // The mark goes off on this way in; OpenTimeBonusesUpPanel leaves it as it is.
    if (Showing(bonusTimeAttantion)) Show(bonusTimeAttantion, false);
}

// Opens the same window as OpenTimeBonusWindow but gives the tutorial no cue, and does nothing
// while the tutorial runs. Without a board it opens.
void GameUI::OpenTimeBonusesUpPanel() {
    const Board* game = gameController.Get();
    if (game != nullptr && game->flags.isTutorial) return;
    CloseAllWindows();
    Show(bonusTimeWindow, true);
    Analytics::ReportEvent("[УИ] Открыт раздел меню: Усилители");
}

void GameUI::CloseTimeBonusWindow() {
    Show(bonusTimeWindow, false);
    if (TutorialController* steps = tutorial.Get()) steps->FollowTutorialWindows();
}

void GameUI::OpenCollectionWindow() {
    CloseAllWindows();
    Show(collectionWindow, true);
    Analytics::ReportEvent("[УИ] Открыт раздел меню: Коллекции");
}

void GameUI::CloseCollectionWindow() { Show(collectionWindow, false); }

void GameUI::OpenProfileWindow() {
    CloseAllWindows();
    Show(profileWindow, true);
    // Must follow the Show above, because the choice of button reads whether the profile is
    // active.
    ShowProfileButtons();
    if (ProfileWindow* figures = profileFigures.Get()) figures->Refresh();
}

void GameUI::CloseProfileWindow() {
    // The close button closes what the player sees: the settings too, should they show.
    Show(menuWindow, false);
    Show(profileWindow, false);
    ShowProfileButtons();
}

void GameUI::OpenMenu() {
    Show(menuWindow, true);
    ShowProfileButtons();
}

void GameUI::CloseMenu() {
    Show(menuWindow, false);
    ShowProfileButtons();
}

void GameUI::ShowProfileButtons() {
    // The profile button closes the profile only while the profile is what shows: with the
    // settings over it, a "Close" there would name a window the player cannot see.
    const bool closes = Showing(profileWindow) && !Showing(menuWindow);
    // Exactly one of the two buttons is switched on. Profile open alone gives the close button;
    // profile with settings over it, or no profile, gives the profile button.
    Show(buttonCloseProfile, closes);
    Show(buttonProfile, !closes);
}

void GameUI::OpenWindowInfo() {
    Show(upgradeInfoWindow, true);
    Analytics::ReportEvent("[УИ] Открыто окно: Подсказка");
}

void GameUI::CloseWindowInfo() { Show(upgradeInfoWindow, false); }

// Pauses are not counted: one PrevClose, or closing the upgrade or offline-money window, sets the
// scale to 1 however many times this ran.
void GameUI::PrevOpen() { Time::timeScale = 0; }

void GameUI::PrevClose() { Time::timeScale = 1; }

// True enables, false disables. The tap button stays visible and only stops responding, while the
// switches below hide their buttons.
void GameUI::DeactivateActivateTapButton(bool isActive) {
    if (Button* tap = tapButton.Get()) tap->SetInteractable(isActive);
}

void GameUI::DeactivateActivateUpgradeButton(bool isActive) { Show(buttonUpgrade, isActive); }

void GameUI::DeactivateActivateBonusButton(bool isActive) { Show(buttonBonus, isActive); }

void GameUI::DeactivateActivateAllButtons(bool isActive) {
    for (const Ref<GameObject>& b : mainButtons) Show(b, isActive);
}

void GameUI::OpenMoneyScores(EndlessFloat count) {
    // Set before WriteMoneyText, which reads it. The offline offer uses the same field, so
    // whichever offer opened last decides the amount. Nothing is credited here, and a second call
    // replaces the amount and restarts the timer.
    countMoney = count;
    Show(moneyOffer, true);
    moneyOfferTimer_ = 0;
    WriteMoneyText();
}

void GameUI::RedrawTexts() {
    // Both offers show the amount in countMoney; only the one on screen holds it now.
    if (Showing(moneyOffer)) WriteMoneyText();
    // Hidden windows can be skipped, since opening one writes its text anew in the language of
    // that moment.
    if (IsMoneyOfflineOfferShown()) WriteOfflineMoneyText();
    if (Showing(takeSurpriseWindow)) WriteTakeSurpriseTitle();
}

void GameUI::WriteMoneyText() {
    if (TextLabel* label = moneyText.Get()) {
        label->SetText(LanguageManager::Format(TextId("MONEY_GAINED"), LargeNumber::ToString(countMoney)));
    }
}

void GameUI::CloseMoneyScores() {
    Show(moneyOffer, false);
    moneyOfferTimer_ = 0;
}

}  // namespace mi
