#pragma once
// The window manager of the main scene: it opens and closes the menu windows (upgrades,
// boosters, collection, profile, menu, upgrade help), switches the main buttons for the
// tutorial, shows the short money-gained offer and drives the life bar of the gift on the
// board. It also carries the gift's windows and the offline-money window; their
// operations live beside their events (the gift, the offline earnings) in files of their
// own. Almost every operation here is what a button of a window calls.

#include <cstdint>
#include <vector>

#include "numbers/EndlessFloat.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "progress/TutorialWindows.h"

namespace mi {

class Board;
class BonusController;
class SpecialElement;
class CollectionController;
class ProfileWindow;
class TutorialController;

class GameUI : public SceneSingleton<GameUI>, public TutorialWindows {
public:
    // ---- Fields, in the order the game declares them ----
    EndlessFloat countMoney;
    Ref<Board> gameController;
    Ref<BonusController> bonusController;
    Ref<GameObject> moneyOfflineOffer;
    Ref<GameObject> moneyOffer;
    Ref<TextLabel> moneyOfferText;
    Ref<TextLabel> moneyText;
    Ref<GameObject> collectionWindow;
    Ref<GameObject> bonusWindow;
    Ref<GameObject> bonusTimeWindow;
    Ref<GameObject> profileWindow;
    Ref<GameObject> specialElementPanel;
    Ref<Image> barSpecialElement;
    Ref<SpecialElement> currentSpecialElement;
    bool isSpecialElement = false;
    Ref<GameObject> surpriseWindow;
    Ref<GameObject> blackBackground;
    Ref<Image> supriceIcon;
    Ref<GameObject> buttonProfile;
    Ref<GameObject> buttonCloseProfile;
    EndlessFloat offlineMoneyCount{1000000.0f};  // scene data (main_scene.json "offline")
    std::vector<Ref<GameObject>> windows;
    Ref<GameObject> menuWindow;
    Ref<SpecialElement> specialElementForWindow;
    Ref<GameObject> upgradeInfoWindow;
    Ref<CanvasGroup> bottomPanel;
    std::vector<Ref<GameObject>> mainButtons;
    Ref<Button> tapButton;
    Ref<GameObject> surpriseWindowAdvertisingText;
    Ref<GameObject> buttonUpgrade;
    Ref<GameObject> buttonBonus;
    Ref<GameObject> takeSurpriseWindow;
    Ref<Image> mainIconTakeSurprise;
    Ref<TextLabel> mainTitleTakeSurprise;
    Ref<CollectionController> collectionController;
    Ref<GameObject> bonusTimeAttantion;

    // The money-gained offer closes by itself after this many seconds of real time (or at
    // a tap), so it never covers the board for good, also while the game is paused.
    float moneyOfferShowTime = 2;
    // The profile window's figures, refreshed while it shows.
    Ref<ProfileWindow> profileFigures;
    // The chip that shows while the magnet merges by itself (the booster shows and hides it).
    Ref<GameObject> magnetUI;
    // The contents window's marks of the video that claims a gift, and its way out. The
    // tutorial's gift is free and must be taken: a gift shows in place of the video mark,
    // and the way out hides.
    Ref<GameObject> takeSurpriseAdIcon;
    Ref<GameObject> takeSurpriseFreeIcon;
    Ref<GameObject> takeSurpriseLeave;
    // The first game's tutorial, told what the player does in these windows.
    Ref<TutorialController> tutorial;

    void Start() override;
    void Update() override;

    // ---- Windows ----
    void CloseAllWindows();
    void OpenBonusWindow();
    void CloseBonusWindow();
    void OpenTimeBonusWindow();
    void OpenTimeBonusesUpPanel();
    void CloseTimeBonusWindow();
    void OpenCollectionWindow();
    void CloseCollectionWindow();
    void OpenProfileWindow();
    void CloseProfileWindow();
    void OpenMenu();
    void CloseMenu();
    void OpenWindowInfo();
    void CloseWindowInfo();
    void PrevOpen();
    void PrevClose();
    // The profile slot of the bottom bar: its close button while the profile is the window
    // on top, the profile button otherwise.
    void ShowProfileButtons();

    // ---- Button switches of the tutorial ----
    void DeactivateActivateTapButton(bool isActive) override;
    void DeactivateActivateUpgradeButton(bool isActive) override;
    void DeactivateActivateBonusButton(bool isActive) override;
    void DeactivateActivateAllButtons(bool isActive);

    // ---- The bottom bar as the tutorial brings it in (GameUITutorialBar.cpp) ----
    void SetBottomPanelDimmed(bool dimmed) override;
    void StandOutOfBottomPanel(BarButton button, bool standOut) override;
    void HideBonusWindow() override;
    bool IsBarWindowOpen(BarWindow window) const override;
    bool IsBarWindowShown(BarWindow window) const override;

    // ---- The money-gained offer ----
    void OpenMoneyScores(EndlessFloat count);
    void CloseMoneyScores();
    // "+1.5 K" in the player's language.
    void WriteMoneyText();
    // After a language switch: the texts the game wrote into the windows that show (the
    // amount of the money-gained or the offline offer, the gift's contents).
    void RedrawTexts();

    // ---- The offline-money window (GameUIOffline.cpp) ----
    // Opens for `count` (at most offlineMoneyCount); a second call while open replaces the
    // amount. The time scale is left as it is.
    void OpenMoneyOfflineScores(EndlessFloat count);
    void WriteOfflineMoneyText();
    // The window's "double" control: a rewarded view, or the plain amount when none is ready.
    void RewardButtonMultiplicationMoney();
    void ShowRewardedAd();
    void HandleShowResult(ShowResult result);
    // Credits countMoney `mult` times and closes (the plain take control passes 1).
    void AddMoneyOffline(int32_t mult);
    void CloseMoneyOfflineScores();
    bool IsMoneyOfflineOfferShown() const;

    // ---- The gift's windows (GameUISurprise.cpp) ----
    void OpenSurpriseWindow(SpecialElement* specialElement);
    void CloseSurpriseWindow();
    void OpenTakeSurpriseWindow();
    // "Coin x24": the element the gift holds and how many, in the player's language.
    void WriteTakeSurpriseTitle();
    void CloseTakeSurpriseWindow();
    void ActivateSurprise();

    // ---- The gift's life bar (GameUISpecialBar.cpp) ----
    void GetSpecialElement(SpecialElement* element);
    void OffSpecialElement(bool isActive);
    // A gift left the board: the bar goes off, unless it shows another gift.
    void LoseSpecialElement(const SpecialElement* element);

private:
    void UpdateSpecialBar();
    float moneyOfferTimer_ = 0;
};

}  // namespace mi
